#include "adatools/body_generator.h"

#include <cstddef>
#include <unordered_map>
#include <vector>

#include "adatools/body_declaration.h"
#include "adatools/import_pragma.h"
#include "adatools/spec_reader.h"
#include "adatools/unit_filename.h"

namespace adatools {
namespace {

// A unit nested deeper than this ends the scan as the end of the text does.
// Real specifications nest a few levels; a text made of nothing but unit
// headers would otherwise recurse once per header and exhaust the stack.
constexpr int kDeepestLevel = 100;

// What every unit of one generation shares.
struct BodyContext {
    Lexer& lexer;
    std::string_view text;
    const std::string& indentUnit;
};

// Where the reading of a unit stopped.
enum class UnitStop {
    AtOther,         // just after its "end", after a renaming, or at the end of the text
    AtInstanceEnd,   // at the ";" that ends an instance of a generic
};

UnitStop GenerateBody(const BodyContext& context, int Level, std::size_t& Pos, std::string& Body);

// One body inside a unit's body, in the order of the specification.
struct BodyPart {
    std::string text;     // ends in an empty line
    std::string profile;  // of a subprogram, as BodyDeclaration gives it
    bool dropped = false;  // taken out by a later import or completion
};

// One call of GenerateBody: the body of one package or protected unit.
class UnitBody {
public:
    UnitBody(const BodyContext& context, int level, std::size_t& pos)
        : context_(context), level_(level), pos_(pos), reader_(context.lexer, context.text, pos)
    {
        for (int i = 0; i < level; ++i)
            indent_ += context.indentUnit;
    }

    // On entry pos stands where the unit's reading starts; on return body
    // is the unit's body, or empty when it needs none.
    UnitStop Generate(std::string& body);

private:
    enum class Header { Unit, None, Instance };

    Header ReadHeader();
    void FindUnitKeyword();
    bool ReadToUnitIs();
    template <typename Stop>
    void ReadUntilAtDepth0(Stop stop);

    void ReadDeclarations();
    bool AllowsDeclaration() const;
    bool StartsDeclaration() const;
    bool StartsOverridingIndicator();
    bool AddNestedUnit(const ReadMark& beforeKeyword);
    void AddDeclaration(std::string_view indicator);
    bool AddOverridingDeclaration();
    void DropImported();
    void DropCompleted(const BodyDeclaration& completion);
    bool PassEndOfTypeDefinition();
    void WriteDeclarationBody(const BodyDeclaration& declaration, bool subprogram);
    void AddPart(BodyPart part);
    void Drop(BodyPart& part);

    std::string CloseBody();

    const BodyContext& context_;
    const int level_;
    std::size_t& pos_;
    SpecReader reader_;
    std::string indent_;
    std::string name_;
    bool isPackage_ = true;
    std::string header_;  // the body's first line
    std::vector<BodyPart> parts_;
    std::size_t kept_ = 0;  // parts not dropped
    // The parts that are subprogram bodies, by the subprogram's normalised
    // name: those that a later import or completion in the specification
    // takes out again (not the bodies of nested units, entries and tasks).
    std::unordered_map<std::string, std::vector<std::size_t>> subprograms_;
};

UnitStop UnitBody::Generate(std::string& body)
{
    body.clear();
    switch (ReadHeader()) {
    case Header::None: return UnitStop::AtOther;
    case Header::Instance: return UnitStop::AtInstanceEnd;
    case Header::Unit: break;
    }
    ReadDeclarations();
    body = CloseBody();
    return UnitStop::AtOther;
}

// Finds the unit's header and writes its body's header line.
//
// On return, for Header::Unit the reader stands just after the unit's "is"
// (for a protected type with interfaces, after the "with" that ends them);
// for Header::Instance it has read the instance's ";"; for Header::None it
// has read the token that shows the unit has no body of its own (a
// renaming), or reached the end of the text.
UnitBody::Header UnitBody::ReadHeader()
{
    FindUnitKeyword();
    reader_.NextName();
    name_ = reader_.Token();
    if (!ReadToUnitIs())
        return Header::None;
    ReadMark afterIs = reader_.Mark();
    reader_.Next();
    if (reader_.Is(Reserved::New)) {
        if (isPackage_) {
            ReadUntilAtDepth0([this] { return reader_.Is(";"); });
            return reader_.AtEnd() ? Header::None : Header::Instance;
        }
        // A protected type's interfaces, «is new I1 and I2 with», end at
        // that "with"; its declarations follow as they would after "is".
        ReadUntilAtDepth0([this] { return reader_.Is(Reserved::With); });
        afterIs = reader_.Mark();
    }
    header_ = indent_ + (isPackage_ ? "package" : "protected") + " body " + name_ + " is\n";
    reader_.Reset(afterIs);
    return Header::Unit;
}

// Passes over everything before the unit's keyword: context clauses,
// "private" before a child package, a generic formal part (whose formal
// packages begin with «with package»). On return the reader has read the
// keyword, and for «protected type» the word "type" too, or it stands at
// the end of the text.
void UnitBody::FindUnitKeyword()
{
    bool afterWith = false;
    for (;;) {
        reader_.Next();
        if (reader_.AtEnd() || reader_.Is(Reserved::Protected) || (reader_.Is(Reserved::Package) && !afterWith))
            break;
        afterWith = reader_.Is(Reserved::With);
    }
    if (!reader_.Is(Reserved::Protected))
        return;
    isPackage_ = false;
    const ReadMark beforeType = reader_.Mark();
    reader_.Next();
    if (!reader_.Is(Reserved::Type))
        reader_.Reset(beforeType);  // a single protected object
}

// Reads past discriminants and the header's aspect specification to the
// first word at depth 0 that is not part of them. Returns true when that
// word is the unit's "is"; false for another word (a renaming) or the end
// of the text.
bool UnitBody::ReadToUnitIs()
{
    bool inAspects = false;
    ReadUntilAtDepth0([this, &inAspects] {
        if (reader_.Kind() != tkWord)
            return false;
        if (reader_.Is(Reserved::With))
            inAspects = true;
        return reader_.Is(Reserved::Is) || !inAspects;
    });
    return reader_.Is(Reserved::Is);
}

// Reads significant tokens, counting parentheses, until a token at depth 0
// for which stop() is true, or the end of the text.
template <typename Stop>
void UnitBody::ReadUntilAtDepth0(Stop stop)
{
    std::ptrdiff_t depth = 0;  // as wide as a position, so that no text overflows it
    for (;;) {
        reader_.Next();
        if (reader_.AtEnd())
            return;
        if (reader_.Is("("))
            ++depth;
        else if (reader_.Is(")"))
            --depth;
        else if (depth == 0 && stop())
            return;
    }
}

// Reads the unit's declarations up to its "end", adding a body for each
// that needs one. A token is examined only when the token read before it
// can end a declaration or open a declarative part; the rest (types,
// objects, pragmas, clauses, parameter lists) is passed over.
//
// On entry the reader stands just after the unit's "is". On return it
// stands just after the "end" that closes the unit, or at the end of the
// text.
void UnitBody::ReadDeclarations()
{
    bool examine = true;
    for (;;) {
        const ReadMark beforeToken = reader_.Mark();
        reader_.Next();
        if (reader_.AtEnd())
            return;
        if (!examine) {
            examine = AllowsDeclaration();
        } else if (reader_.Is(Reserved::Package) || reader_.Is(Reserved::Protected)) {
            examine = AddNestedUnit(beforeToken);
        } else if (StartsDeclaration()) {
            AddDeclaration({});
            examine = true;
        } else if (StartsOverridingIndicator()) {
            examine = AddOverridingDeclaration();
        } else if (reader_.Is(Reserved::Pragma)) {
            DropImported();
            examine = true;
        } else if (reader_.Is(Reserved::End)) {
            if (!PassEndOfTypeDefinition())
                return;
            examine = false;
        } else {
            examine = AllowsDeclaration();
        }
    }
}

// True when the current token lets the next one begin a declaration. After
// "generic" the unit or subprogram that a generic formal part without
// formals declares begins.
bool UnitBody::AllowsDeclaration() const
{
    return reader_.Is(";") || reader_.Is(Reserved::Is) || reader_.Is(Reserved::Private) || reader_.Is(Reserved::Generic);
}

bool UnitBody::StartsDeclaration() const
{
    return reader_.Is(Reserved::Procedure) || reader_.Is(Reserved::Function) || reader_.Is(Reserved::Entry) || reader_.Is(Reserved::Task);
}

bool UnitBody::StartsOverridingIndicator()
{
    return reader_.Is("overriding") || (reader_.Is(Reserved::Not) && reader_.NextIs("overriding"));
}

// Generates the nested unit whose keyword the reader has just read, from
// beforeKeyword. Returns whether the token after the nested unit may begin
// a declaration: after its "end" the unit's name follows, but after the
// ";" of an instance the next declaration does.
bool UnitBody::AddNestedUnit(const ReadMark& beforeKeyword)
{
    if (level_ == kDeepestLevel) {
        reader_.StopReading();
        return false;
    }
    reader_.Reset(beforeKeyword);
    std::string sub;
    const UnitStop stop = GenerateBody(context_, level_ + 1, pos_, sub);
    if (!sub.empty())
        AddPart({sub + "\n\n", {}});
    return stop == UnitStop::AtInstanceEnd;
}

// On entry the reader has just read the declaration's keyword; on return
// it has read the declaration's ";".
void UnitBody::AddDeclaration(std::string_view indicator)
{
    const std::string keyword = LowerAscii(reader_.Token());
    const BodyDeclaration declaration = ReadDeclaration(reader_, keyword, indicator);
    if (declaration.completes)
        DropCompleted(declaration);
    if (declaration.needsBody)
        WriteDeclarationBody(declaration, keyword == "procedure" || keyword == "function");
}

// On entry the current token is "overriding", or "not" before "overriding".
// The subprogram after the indicator gets a body that begins with it in a
// package body; the bodies of a protected body and an entry body take no
// indicator. Returns whether the token after the last one read may begin a
// declaration.
bool UnitBody::AddOverridingDeclaration()
{
    std::string_view indicator = "overriding";
    if (reader_.Is(Reserved::Not)) {
        indicator = "not overriding";
        reader_.Next();
    }
    reader_.Next();
    if (reader_.Is(Reserved::Procedure) || reader_.Is(Reserved::Function)) {
        AddDeclaration(isPackage_ ? indicator : std::string_view());
        return true;
    }
    if (reader_.Is(Reserved::Entry)) {
        AddDeclaration({});
        return true;
    }
    return AllowsDeclaration();
}

// On entry the reader has just read "pragma"; on return it has read the
// pragma's ";". A pragma Import or Interface applies to every subprogram of
// the name it gives declared before it in the unit, overloads included.
void UnitBody::DropImported()
{
    const auto named = subprograms_.find(ReadPragma(reader_));
    if (named == subprograms_.end())
        return;
    for (std::size_t index : named->second)
        Drop(parts_[index]);
}

// A renaming, a null procedure or an expression function completes the
// earlier declaration of the same name and profile, if any.
// Note: the profiles compare as normalised token lists, so a completion
// that writes a conformant profile differently (A, B : T for A : T; B : T,
// an expanded type name, an omitted in) is not recognised.
void UnitBody::DropCompleted(const BodyDeclaration& completion)
{
    std::string name;
    AppendNormalised(name, completion.name);
    const auto named = subprograms_.find(name);
    if (named == subprograms_.end())
        return;
    for (std::size_t index : named->second) {
        if (parts_[index].profile == completion.profile)
            Drop(parts_[index]);
    }
}

// On entry the current token is an examined "end". «end record» and «end
// case» close a type definition inside the unit: both words are read and
// true is returned. Any other "end" closes the unit: false, and the reader
// stands just after it.
bool UnitBody::PassEndOfTypeDefinition()
{
    if (!reader_.NextIs(Reserved::Record) && !reader_.NextIs(Reserved::Case))
        return false;
    reader_.Next();
    return true;
}

void UnitBody::WriteDeclarationBody(const BodyDeclaration& declaration, bool subprogram)
{
    const std::string inner = indent_ + context_.indentUnit;
    if (subprogram) {
        std::string name;
        AppendNormalised(name, declaration.name);
        subprograms_[name].push_back(parts_.size());
    }
    BodyPart part{inner + declaration.header, declaration.profile};
    std::string& text = part.text;
    if (text.back() != ' ')
        text += ' ';
    if (declaration.isEntry)
        text += "when True ";  // the barrier an entry body needs
    text += "is\n";
    text += inner + "begin\n";
    text += inner + context_.indentUnit + "null;\n";
    text += inner + "end " + declaration.name + ";\n\n";
    AddPart(std::move(part));
}

void UnitBody::AddPart(BodyPart part)
{
    parts_.push_back(std::move(part));
    ++kept_;
}

void UnitBody::Drop(BodyPart& part)
{
    if (!part.dropped)
        --kept_;
    part.dropped = true;
}

// The finished body, or empty when no body is left in it: every body in it
// ends in an empty line, which the unit's end line takes the place of.
std::string UnitBody::CloseBody()
{
    if (kept_ == 0)
        return {};
    std::string result = header_;
    for (const BodyPart& part : parts_) {
        if (!part.dropped)
            result += part.text;
    }
    result.pop_back();
    return result + indent_ + "end " + name_ + ";";
}

// The body of the unit whose reading starts at Pos, Level units deep.
// On return Pos stands just after the "end" that closed the unit, at the
// ";" of an instance, or wherever the scan stopped; Body is empty when the
// unit needs no body.
UnitStop GenerateBody(const BodyContext& context, int Level, std::size_t& Pos, std::string& Body)
{
    return UnitBody(context, Level, Pos).Generate(Body);
}

}  // namespace

GeneratedBody GenerateBodyText(Lexer& lexer, std::string_view text, const std::string& indentUnit)
{
    const std::string inferred = GetFilename(lexer, text);
    if (inferred.empty() || inferred.back() != 's')
        return {BodyOutcome::NotASpecification, {}};
    std::size_t pos = 1;
    std::string body;
    GenerateBody({lexer, text, indentUnit}, 0, pos, body);
    if (body.empty())
        return {BodyOutcome::NoBodyNeeded, {}};
    return {BodyOutcome::Generated, std::move(body)};
}

}  // namespace adatools
