/*
 * Merges the entities and references of many ALI files into one index and answers lookups in it.
 * Add turns the source numbers local to each ALI file into file ids, finds or creates the entity
 * of each declaration, and collects references unsorted, tagged with their entity. Build renumbers
 * the files by path, sorts the references and drops duplicates, stores them as one run per entity,
 * and derives the sorted spots that EntityAt searches. Its steps depend on that order: sorting by
 * file number follows paths only after the renumbering, and the spots are made from Facts, which
 * needs the runs in place.
 */
#include "xref/xref_index.h"

#include <algorithm>
#include <filesystem>
#include <numeric>
#include <tuple>

#include "xref/entity_name.h"
#include "xref/reference_kind.h"
#include "xref/source_locator.h"

namespace xref {
namespace {

constexpr FileId kNoFile = UINT32_MAX;
constexpr EntityId kNoEntity = UINT32_MAX;

// The place in the index of a place of an ALI file whose sources have the
// ids files (kNoFile for a damaged "D" line).
std::optional<Place> PlaceIn(const std::vector<FileId>& files, const AliPlace& place)
{
    // Source numbers in an ALI place count from 1, so with 3 sources number 3 reads files[2],
    // while 0 and 4 give nullopt.
    if (place.file == 0 || place.file > files.size() || files[place.file - 1] == kNoFile)
        return std::nullopt;
    return Place{files[place.file - 1], place.line, place.column};
}

// The reference that tells where the entity's body is, among the ones of
// one ALI file: the last body, else the first completion.
const AliReference* BodyReference(const AliEntity& entity)
{
    // The pointer returned leads into entity.references, so it lasts no longer than the AliEntity.
    const auto last = std::find_if(entity.references.rbegin(), entity.references.rend(),
                                   [](const AliReference& ref) { return ref.kind == 'b'; });
    if (last != entity.references.rend())
        return &*last;
    const auto first = std::find_if(entity.references.begin(), entity.references.end(),
                                    [](const AliReference& ref) { return ref.kind == 'c'; });
    return first == entity.references.end() ? nullptr : &*first;
}

// Sorts items by bucket(item), below buckets, and within a bucket by less:
// one counting pass, then many small sorts that stay in the cache.
template <class T, class Bucket, class Less>
void SortByBucket(std::vector<T>& items, std::size_t buckets, Bucket bucket, Less less)
{
    // Counts go one slot up, so that after the partial sums start[b] is where bucket b begins and
    // start[b + 1] where it ends. Items of buckets 0, 2, 2 with 3 buckets give counts 0 1 0 2,
    // then sums 0 1 1 3: bucket 1 is the empty range 1 to 1.
    std::vector<std::size_t> start(buckets + 1, 0);
    for (const T& item : items)
        ++start[bucket(item) + 1];
    std::partial_sum(start.begin(), start.end(), start.begin());
    // The write positions advance as items are placed, so they are a copy; start must keep the
    // bounds for the sorts below.
    std::vector<std::size_t> next(start.begin(), start.end() - 1);
    std::vector<T> sorted(items.size());
    for (T& item : items)
        sorted[next[bucket(item)]++] = std::move(item);
    for (std::size_t b = 0; b < buckets; ++b)
        std::sort(sorted.begin() + std::ptrdiff_t(start[b]), sorted.begin() + std::ptrdiff_t(start[b + 1]), less);
    items = std::move(sorted);
}

}  // namespace

std::optional<FileId> Index::FindFile(std::string_view path) const
{
    // The path is tried as given first, which spares ComparablePath when it is already in the form
    // of the keys.
    auto found = fileIds_.find(std::string(path));
    if (found == fileIds_.end())
        found = fileIds_.find(ComparablePath(path));
    if (found == fileIds_.end())
        return std::nullopt;
    return found->second;
}

std::optional<EntityId> Index::EntityAt(const Place& place) const
{
    // Columns count from 1, so column 0 sorts before every spot of the line and the search lands
    // on its first one.
    const Place lineStart{place.file, place.line, 0};
    auto spot = std::lower_bound(spots_.begin(), spots_.end(), lineStart,
                                 [](const Spot& candidate, const Place& at) { return candidate.place < at; });
    std::optional<EntityId> found;
    std::uint32_t foundColumn = 0;
    // The spots of the line come by column, and at one column by rank.
    for (; spot != spots_.end() && spot->place.file == place.file && spot->place.line == place.line &&
           spot->place.column <= place.column;
         ++spot) {
        // The loop condition keeps the unsigned subtraction from wrapping. A spot at column 5 of
        // width 3 covers 5 to 7: column 7 gives 2 < 3, column 8 gives 3 and misses. The strict
        // comparison of columns keeps the first match at a column, which has the lowest rank.
        if (place.column - spot->place.column < spot->width && (!found || spot->place.column > foundColumn)) {
            found = spot->entity;
            foundColumn = spot->place.column;
        }
    }
    return found;
}

EntityFacts Index::Facts(EntityId entity) const
{
    const EntityRecord& record = entities_[entity];
    EntityFacts facts;
    // Records hold offsets, not views, because names_ may reallocate while entities are still
    // being added.
    facts.name = std::string_view(names_).substr(record.nameOffset, record.nameLength);
    facts.kind = record.kind;
    facts.declaration = record.declaration;
    facts.body = record.body;
    facts.renames = record.renames;
    facts.references = std::span<const Reference>(references_).subspan(record.firstReference, record.referenceCount);
    return facts;
}

std::size_t IndexBuilder::PlaceHash::operator()(const Place& place) const
{
    std::size_t hash = 0xcbf29ce484222325u;
    for (const std::uint32_t part : {place.file, place.line, place.column})
        hash = (hash ^ part) * 0x100000001b3u;
    return hash;
}

IndexBuilder::IndexBuilder(std::vector<std::string> sourceDirs) : sourceDirs_(std::move(sourceDirs)) {}

FileId IndexBuilder::FileFor(const std::string& aliDir, const std::string& name)
{
    // The NUL keeps folder and name apart in the key; without it "a" with "bc" and "ab" with "c"
    // would be the same.
    std::string key = aliDir + '\0' + name;
    if (const auto found = located_.find(key); found != located_.end())
        return found->second;
    // Different folder and name pairs can lead to one path, which then keeps its first id. A new
    // id is the size of paths_, so paths_ and stamps_ must grow together.
    const auto [file, added] =
        index_.fileIds_.try_emplace(LocateSource(name, aliDir, sourceDirs_), FileId(index_.paths_.size()));
    if (added) {
        index_.paths_.push_back(file->first);
        index_.stamps_.emplace_back();
    }
    located_.emplace(std::move(key), file->second);
    return file->second;
}

EntityId IndexBuilder::EntityFor(const AliEntity& entity, Place declaration)
{
    // A place seen for the first time starts with kNoEntity, so the loop below ends at once.
    const auto [last, added] = lastAt_.try_emplace(declaration, kNoEntity);
    for (EntityId id = last->second; id != kNoEntity; id = previousAt_[id]) {
        const Index::EntityRecord& record = index_.entities_[id];
        if (std::string_view(index_.names_).substr(record.nameOffset, record.nameLength) == entity.name)
            return id;
    }
    const auto id = EntityId(index_.entities_.size());
    Index::EntityRecord record;
    record.declaration = declaration;
    record.kind = entity.kind;
    record.nameOffset = static_cast<std::uint32_t>(index_.names_.size());
    record.nameLength = static_cast<std::uint32_t>(entity.name.size());
    index_.names_ += entity.name;
    index_.entities_.push_back(record);
    // previousAt_ is indexed by entity id and must grow in step with entities_. The old head is
    // linked before it is replaced: if 4 and then 9 are declared at one place, lastAt_ gives 9,
    // previousAt_[9] is 4 and previousAt_[4] is kNoEntity.
    previousAt_.push_back(last->second);
    last->second = id;
    return id;
}

void IndexBuilder::SetBody(EntityId entity, const AliEntity& from, const std::vector<FileId>& files)
{
    const AliReference* reference = BodyReference(from);
    Index::EntityRecord& record = index_.entities_[entity];
    if (!reference || (record.body && !(record.bodyIsCompletion && reference->kind == 'b')))
        return;
    // A body whose place cannot be resolved changes nothing, so a completion found earlier stays.
    if (const auto place = PlaceIn(files, reference->place)) {
        record.body = place;
        record.bodyIsCompletion = reference->kind == 'c';
    }
}

void IndexBuilder::Add(const AliFile& ali, const std::string& aliPath)
{
    const std::string aliDir = std::filesystem::path(ComparablePath(aliPath)).parent_path().string();
    // Runs parallel to ali.sources: a nameless source keeps its slot as kNoFile, so the numbers
    // after it do not shift.
    std::vector<FileId> files(ali.sources.size(), kNoFile);
    for (std::size_t i = 0; i < ali.sources.size(); ++i) {
        const AliSource& source = ali.sources[i];
        if (source.name.empty())
            continue;
        files[i] = FileFor(aliDir, source.name);
        // Taken only after FileFor, which may grow stamps_ and would leave an earlier reference
        // dangling.
        std::string& stamp = index_.stamps_[files[i]];
        // Stamps of one fixed width, year first, compare as text in order of time. Empty ones are
        // tested apart, since they would sort as the oldest.
        if (!source.stamp.empty() && (stamp.empty() || source.stamp < stamp))
            stamp = source.stamp;
    }
    for (const AliEntity& entity : ali.entities) {
        const auto declaration = PlaceIn(files, entity.declaration);
        if (!declaration)
            continue;
        const EntityId id = EntityFor(entity, *declaration);
        SetBody(id, entity, files);
        // EntityFor may reallocate entities_, so the record is fetched after it.
        Index::EntityRecord& record = index_.entities_[id];
        // The first renaming that resolves wins; when PlaceIn fails, the field stays empty for a
        // later ALI file to fill.
        if (entity.renames && !record.renames)
            record.renames = PlaceIn(files, *entity.renames);
        for (const AliReference& ref : entity.references)
            if (const auto place = PlaceIn(files, ref.place))
                references_.push_back({id, {*place, ref.kind}});
    }
}

void IndexBuilder::NumberFilesByPath(Index& index, std::vector<PendingReference>& pending)
{
    // byPath maps new numbers to old, renumbered old to new. Paths c, a, b give byPath 1 2 0 and
    // renumbered 2 0 1.
    std::vector<FileId> byPath(index.paths_.size());
    std::iota(byPath.begin(), byPath.end(), FileId(0));
    std::sort(byPath.begin(), byPath.end(), [&](FileId a, FileId b) { return index.paths_[a] < index.paths_[b]; });
    std::vector<FileId> renumbered(byPath.size());
    std::vector<std::string> paths(byPath.size());
    std::vector<std::string> stamps(byPath.size());
    for (std::size_t i = 0; i < byPath.size(); ++i) {
        renumbered[byPath[i]] = FileId(i);
        paths[i] = std::move(index.paths_[byPath[i]]);
        stamps[i] = std::move(index.stamps_[byPath[i]]);
    }
    index.paths_ = std::move(paths);
    index.stamps_ = std::move(stamps);
    for (auto& [path, file] : index.fileIds_)
        file = renumbered[file];
    const auto renumber = [&](Place& place) { place.file = renumbered[place.file]; };
    for (Index::EntityRecord& entity : index.entities_) {
        renumber(entity.declaration);
        if (entity.body)
            renumber(*entity.body);
        if (entity.renames)
            renumber(*entity.renames);
    }
    for (PendingReference& ref : pending)
        renumber(ref.reference.place);
}

Index IndexBuilder::Build()
{
    Index index = std::move(index_);
    // Moved-from members have no state to rely on, so a fresh Index replaces them. sourceDirs_ is
    // kept, and the builder can be filled again.
    index_ = Index();
    std::vector<PendingReference> pending = std::move(references_);
    references_ = {};
    lastAt_ = {};
    previousAt_ = {};
    located_ = {};

    NumberFilesByPath(index, pending);
    // By entity, then place: as file numbers follow paths, by path.
    SortByBucket(
        pending, index.entities_.size(), [](const PendingReference& ref) { return ref.entity; },
        [](const PendingReference& a, const PendingReference& b) {
            const Place& p = a.reference.place;
            const Place& q = b.reference.place;
            return std::tie(p.file, p.line, p.column, a.reference.kind) <
                   std::tie(q.file, q.line, q.column, b.reference.kind);
        });
    // unique only drops neighbours; it suffices because the sort orders by everything compared
    // here: entity, place and kind.
    pending.erase(std::unique(pending.begin(), pending.end(),
                              [](const PendingReference& a, const PendingReference& b) {
                                  return a.entity == b.entity && a.reference == b.reference;
                              }),
                  pending.end());

    index.references_.reserve(pending.size());
    for (const PendingReference& ref : pending) {
        Index::EntityRecord& entity = index.entities_[ref.entity];
        // References of one entity are adjacent, so its first one fixes where the run starts.
        // Entities 0, 0, 2 give entity 0 the run at 0 of length 2, entity 1 none, and entity 2 the
        // run at 2 of length 1.
        if (entity.referenceCount == 0)
            entity.firstReference = static_cast<std::uint32_t>(index.references_.size());
        ++entity.referenceCount;
        index.references_.push_back(ref.reference);
    }

    for (EntityId id = 0; id < index.entities_.size(); ++id) {
        // The views in facts stay valid through the loop, which adds to spots_ alone.
        const EntityFacts facts = index.Facts(id);
        const std::uint32_t width = NameWidth(facts.name);
        // An operator symbol's declaration and body stand at its opening
        // quote, its other references at the symbol itself.
        const std::uint32_t quoted = facts.name.starts_with('"') ? width + 2 : width;
        index.spots_.push_back({facts.declaration, id, quoted, 0});
        for (const Reference& ref : facts.references)
            if (StandsAtName(ref.kind))
                index.spots_.push_back(
                    {ref.place, id, ref.kind == 'b' || ref.kind == 'c' ? quoted : width, ref.kind == 'i' ? 2u : 1u});
    }
    SortByBucket(
        index.spots_, index.paths_.size(), [](const Index::Spot& spot) { return spot.place.file; },
        [](const Index::Spot& a, const Index::Spot& b) {
            // The bucket already settles the file. Ending on the entity id makes the order
            // definite: at equal place and rank, EntityAt finds the entity added first.
            return std::tie(a.place.line, a.place.column, a.rank, a.entity) <
                   std::tie(b.place.line, b.place.column, b.rank, b.entity);
        });
    return index;
}

}  // namespace xref
