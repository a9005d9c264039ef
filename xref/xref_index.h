// The cross-references of a set of ALI files in one index, to go from a
// name in a source to its declaration, its body and its references.
//
// Every unit's ALI file lists the entities it names with the references
// it makes; the index merges them, so that an entity is one whatever the
// number of units naming it. An entity is known by the source, line, column
// and name of its declaration. Sources are known by their paths in
// ComparablePath's form (xref/source_locator.h).
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "xref/ali_file.h"

namespace xref {

using FileId = std::uint32_t;
using EntityId = std::uint32_t;

// A place in a source: line and column are 1-based, as GNAT counts them (a
// TAB reaches the next column after a multiple of 8; a wide character is one
// column).
struct Place {
    FileId file = 0;
    std::uint32_t line = 0;
    std::uint32_t column = 0;
    auto operator<=>(const Place&) const = default;
};

// A reference with GNAT's kind letter (AliReference; xref/reference_kind.h
// has its words).
struct Reference {
    Place place;
    char kind = 'r';
    bool operator==(const Reference&) const = default;
};

// What the index knows of an entity; the views live as long as the index.
struct EntityFacts {
    std::string_view name;  // as GNAT writes it (xref/entity_name.h)
    char kind = ' ';        // GNAT's entity letter (AliEntity::kind)
    Place declaration;
    // The body: the last body ('b') reference in the order GNAT lists them,
    // which is the proper body of a subprogram whose body is "separate", or
    // else the first completion ('c') of a private type or deferred
    // constant. A reference from the ALI file that lists a body wins over
    // one that lists only a completion; among equals, the first added.
    std::optional<Place> body;
    // For a renaming, where the renamed name stands in its declaration.
    std::optional<Place> renames;
    // Every reference but the declaration itself, each once, sorted by the
    // path of the file, then line, column and kind.
    std::span<const Reference> references;
};

class Index {
public:
    // The source at path (in any form: it is put in ComparablePath's),
    // nullopt when no ALI file added names it.
    std::optional<FileId> FindFile(std::string_view path) const;
    // The path of a file, in ComparablePath's form. file is below FileCount().
    const std::string& FilePath(FileId file) const { return paths_[file]; }
    // The oldest time stamp ("YYYYMMDDHHMMSS", UTC) that the ALI files
    // record for the file (xref/time_stamp.h); empty when none does.
    const std::string& RecordedStamp(FileId file) const { return stamps_[file]; }
    std::size_t FileCount() const { return paths_.size(); }

    // The entity whose name stands at place: the name of its declaration,
    // or of a reference that stands at the name (StandsAtName), that starts
    // at the place's column or covers it (NameWidth; at the declaration and
    // body of an operator symbol, its quotes too). When names overlap, the
    // one that starts last wins; at one start, a declaration wins over a
    // reference and that over an implicit reference. nullopt when none.
    std::optional<EntityId> EntityAt(const Place& place) const;
    // What is known of entity, which is below EntityCount().
    EntityFacts Facts(EntityId entity) const;
    std::size_t EntityCount() const { return entities_.size(); }

private:
    friend class IndexBuilder;

    struct EntityRecord {
        Place declaration;
        std::optional<Place> body;
        std::optional<Place> renames;
        std::uint32_t nameOffset = 0;
        std::uint32_t nameLength = 0;
        std::uint32_t firstReference = 0;
        std::uint32_t referenceCount = 0;
        char kind = ' ';
        bool bodyIsCompletion = false;
    };
    // A place where an entity's name stands, and the columns it takes; rank
    // 0 its declaration, 1 a reference, 2 an implicit reference.
    struct Spot {
        Place place;
        EntityId entity = 0;
        std::uint32_t width = 0;
        std::uint32_t rank = 0;
    };

    std::vector<std::string> paths_;
    std::vector<std::string> stamps_;
    std::unordered_map<std::string, FileId> fileIds_;
    std::string names_;
    std::vector<EntityRecord> entities_;
    std::vector<Reference> references_;
    std::vector<Spot> spots_;  // sorted by place, then rank
};

class IndexBuilder {
public:
    // Sources are looked up as LocateSource does, in sourceDirs after the
    // folder of each ALI file.
    explicit IndexBuilder(std::vector<std::string> sourceDirs);

    // Adds what the ALI file at aliPath (read into ali) tells. Sources it
    // names that do not exist are taken as the ALI file's neighbours; their
    // entities are kept, as another file may name them.
    void Add(const AliFile& ali, const std::string& aliPath);

    // The index of everything added; the builder is left empty.
    Index Build();

private:
    struct PlaceHash {
        std::size_t operator()(const Place& place) const;
    };
    struct PendingReference {
        EntityId entity;
        Reference reference;
    };

    FileId FileFor(const std::string& aliDir, const std::string& name);
    EntityId EntityFor(const AliEntity& entity, Place declaration);
    void SetBody(EntityId entity, const AliEntity& from, const std::vector<FileId>& files);
    // Gives the files the numbers of their paths' order, everywhere.
    static void NumberFilesByPath(Index& index, std::vector<PendingReference>& pending);

    std::vector<std::string> sourceDirs_;
    std::unordered_map<std::string, FileId> located_;  // by ALI folder and name
    // The entities declared at a place: the last one added, and for each
    // entity the one added before it at its place (kNoEntity for none).
    // Entities of one place differ by name; one place rarely holds two.
    std::unordered_map<Place, EntityId, PlaceHash> lastAt_;
    std::vector<EntityId> previousAt_;
    std::vector<PendingReference> references_;
    Index index_;
};

}  // namespace xref
