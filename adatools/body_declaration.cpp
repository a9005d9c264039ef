#include "adatools/body_declaration.h"

#include <cstddef>

namespace adatools {
namespace {

// The index an entry family's body declares: «entry Seize (Index)» becomes
// «entry Seize (for I in Index)».
constexpr std::string_view kFamilyIndex = "for I in ";

class DeclarationReader {
public:
    DeclarationReader(SpecReader& reader, std::string_view keyword)
        : reader_(reader), isTask_(keyword == "task")
    {
        decl_.isEntry = keyword == "entry";
    }

    // On entry the reader has just read the keyword; on return it has read
    // the name after it (after "type" for a task type), if there is one.
    void ReadName();
    void StartHeader(std::string_view keyword, std::string_view indicator);
    // Reads up to the ";" at depth 0 that ends the declaration, or the end
    // of the text.
    void ReadToEnd();

    BodyDeclaration Result() { return std::move(decl_); }

private:
    void NoteTaskToken();
    void SkipTaskDefinition();
    void NoteToken();
    void NoteNoBodyMarks();
    void NoteProfileToken();
    void BeginAspects();
    void OpenParenthesis();
    void CloseParenthesis();

    SpecReader& reader_;
    const bool isTask_;
    BodyDeclaration decl_;
    // Parentheses open; as wide as a position, so that no text overflows it.
    std::ptrdiff_t depth_ = 0;
    // The header's length up to its last token that is not layout: an
    // aspect specification is cut off there, with the blanks, line ends and
    // comments before its "with".
    std::size_t copiedLength_ = 0;
    bool afterIs_ = false;          // the last significant token was "is" at depth 0
    bool profileDone_ = false;      // past the "is" or "renames" that ends the profile
    bool inAspects_ = false;        // past the "with" of the aspect specification
    bool aspectMarkNext_ = false;   // the next significant token names an aspect
    bool firstGroupOpen_ = false;   // inside an entry's first parenthesised part
    bool firstGroupDone_ = false;
    bool firstGroupHasColon_ = false;
    std::size_t firstGroupStart_ = 0;  // header offset just after its "("
};

void DeclarationReader::ReadName()
{
    ReadMark mark = reader_.Mark();
    reader_.Next();
    if (isTask_ && reader_.Is(Reserved::Type)) {
        mark = reader_.Mark();
        reader_.Next();
    }
    const bool named = reader_.Kind() == tkWord || reader_.Kind() == tkString;
    reader_.Reset(mark);
    if (named) {
        reader_.NextName();
        decl_.name = reader_.Token();
    }
}

void DeclarationReader::StartHeader(std::string_view keyword, std::string_view indicator)
{
    if (isTask_) {
        decl_.header = "task body";
    } else {
        if (!indicator.empty())
            (decl_.header = indicator) += ' ';
        decl_.header += keyword;
    }
    decl_.header += ' ' + decl_.name + ' ';
    copiedLength_ = decl_.header.size();
}

void DeclarationReader::ReadToEnd()
{
    for (;;) {
        reader_.NextAny();
        if (reader_.AtEnd() || (depth_ == 0 && reader_.Is(";")))
            return;
        if (isTask_)
            NoteTaskToken();
        else
            NoteToken();
    }
}

// A task's body header is "task body" and its name alone; what follows in
// the declaration only matters for finding its end.
void DeclarationReader::NoteTaskToken()
{
    if (reader_.Is("("))
        ++depth_;
    else if (reader_.Is(")"))
        --depth_;
    else if (reader_.Is(Reserved::Renames) || reader_.Is(Reserved::Abstract))
        decl_.needsBody = false;
    else if (reader_.Is(Reserved::Is))
        SkipTaskDefinition();
}

// Passes over the task's entries up to and including the "end" of its
// definition, or to the end of the text.
void DeclarationReader::SkipTaskDefinition()
{
    do
        reader_.Next();
    while (!reader_.AtEnd() && !reader_.Is(Reserved::End));
}

void DeclarationReader::NoteToken()
{
    if (IsLayout(reader_.Kind())) {
        if (!inAspects_)
            decl_.header += reader_.Token();
        return;
    }
    if (depth_ == 0 && !inAspects_ && reader_.Is(Reserved::With)) {
        BeginAspects();
        return;
    }
    NoteNoBodyMarks();
    NoteProfileToken();
    if (!inAspects_)
        decl_.header += reader_.Token();
    if (reader_.Is("("))
        OpenParenthesis();
    else if (reader_.Is(")"))
        CloseParenthesis();
    else if (firstGroupOpen_ && reader_.Is(":"))
        firstGroupHasColon_ = true;
    if (!inAspects_)
        copiedLength_ = decl_.header.size();
}

// Sets the no-body mark for a declaration that is already complete or must
// not be completed: "renames", "abstract"; at depth 0 "is new" (an
// instance), "is null" (a null procedure), "is (" (an expression function);
// an aspect specification that names Import. A renaming, a null procedure
// and an expression function are completions too.
void DeclarationReader::NoteNoBodyMarks()
{
    if (reader_.Is(Reserved::Renames))
        decl_.completes = true;
    if (afterIs_ && (reader_.Is(Reserved::Null) || reader_.Is("(")))
        decl_.completes = true;
    if (decl_.completes || reader_.Is(Reserved::Abstract) || (afterIs_ && reader_.Is(Reserved::New)))
        decl_.needsBody = false;
    afterIs_ = depth_ == 0 && reader_.Is(Reserved::Is);
    if (inAspects_) {
        if (aspectMarkNext_ && reader_.Is("import"))
            decl_.needsBody = false;
        aspectMarkNext_ = depth_ == 0 && reader_.Is(",");
    }
}

// The profile ends at the "is" or "renames" at depth 0, or where the
// aspect specification begins.
void DeclarationReader::NoteProfileToken()
{
    if (inAspects_ || profileDone_)
        return;
    if (depth_ == 0 && (reader_.Is(Reserved::Is) || reader_.Is(Reserved::Renames)))
        profileDone_ = true;
    else
        AppendNormalised(decl_.profile, reader_.Token());
}

// A "with" at depth 0 begins the aspect specification, which a body must
// not repeat: the header ends at the last token before it.
void DeclarationReader::BeginAspects()
{
    inAspects_ = true;
    aspectMarkNext_ = true;
    afterIs_ = false;
    decl_.header.resize(copiedLength_);
}

void DeclarationReader::OpenParenthesis()
{
    if (depth_ == 0 && decl_.isEntry && !inAspects_ && !firstGroupDone_) {
        firstGroupOpen_ = true;
        firstGroupStart_ = decl_.header.size();
    }
    ++depth_;
}

// At the ")" that closes an entry's first parenthesised part: without a ":"
// that part is a family's index subtype, which the body gives an index.
void DeclarationReader::CloseParenthesis()
{
    --depth_;
    if (depth_ != 0 || !firstGroupOpen_)
        return;
    firstGroupOpen_ = false;
    firstGroupDone_ = true;
    if (!firstGroupHasColon_)
        decl_.header.insert(firstGroupStart_, kFamilyIndex);
}

}  // namespace

BodyDeclaration ReadDeclaration(SpecReader& reader, std::string_view keyword, std::string_view indicator)
{
    DeclarationReader declaration(reader, keyword);
    declaration.ReadName();
    declaration.StartHeader(keyword, indicator);
    declaration.ReadToEnd();
    return declaration.Result();
}

}  // namespace adatools
