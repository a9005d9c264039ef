// libFuzzer target for the reader of ALI files and the index over them: any
// bytes must read without a fault, every place kept must name a "D" line
// read, and every place the index holds must answer a lookup.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "xref/ali_reader.h"
#include "xref/entity_name.h"
#include "xref/navigation.h"
#include "xref/xref_index.h"

namespace {

void Check(bool holds)
{
    if (!holds)
        std::abort();
}

void CheckPlace(const xref::AliFile& ali, const xref::AliPlace& place)
{
    Check(place.file >= 1 && place.file <= ali.sources.size() && place.line >= 1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    const xref::AliFile ali = xref::ReadAli(text);
    for (const xref::AliEntity& entity : ali.entities) {
        CheckPlace(ali, entity.declaration);
        Check(!entity.name.empty() && xref::NameWidth(entity.name) >= 1);
        Check(!xref::DisplayName(entity.name).empty());
        for (const xref::AliReference& ref : entity.references)
            CheckPlace(ali, ref.place);
    }
    // Sources that do not exist: the index takes them as the ALI's neighbours.
    xref::IndexBuilder builder({});
    builder.Add(ali, "/nonexistent-kestrix-fuzz/unit.ali");
    const xref::Index index = builder.Build();
    for (xref::EntityId id = 0; id < index.EntityCount(); ++id) {
        const xref::EntityFacts facts = index.Facts(id);
        Check(index.EntityAt(facts.declaration).has_value());
        for (const xref::Reference& ref : facts.references) {
            const auto at = index.EntityAt(ref.place);
            Check(!at || *at < index.EntityCount());
        }
    }
    for (std::uint32_t column = 1; column < 12; ++column)
        Check(xref::WordAt(text.substr(0, 64), column).size() <= 64);
    return 0;
}
