/*
 * Writes and reads the groups of a drawing, with their members as file handles, behind a tag that
 * tells whether the section is there. Import only keeps the handles; UpdateAfterImport turns them
 * into object ids and appends them to the group.
 */
#include "tables/GroupTable.h"

namespace {

enum GroupFlag : unsigned { kAnonymous = 1, kSelectable = 2 };

using SectionTag = std::array<char, 15>;
constexpr SectionTag kTag{"GroupDic"};
// Reading compares "GroupDi" only, though all 15 characters are written and read.
constexpr std::size_t kComparedTagSize = 7;

} // namespace

template <class Io> void CVdGroup::Transfer(Io io)
{
    io.Name(m_name);
    io(m_flags);
    io.Text(m_description);
    io.Array(m_members, io.template Count<OdUInt32>(m_members.size()));
}

bool CVdGroup::Export(const OdDbObjectId& id)
{
    if (!Open(id)) return false;
    const OdDbGroup& group = DbObject();
    // Replaces the name that Open took: a group goes by its key in the dictionary.
    m_name = ToString(m_file->Groups().Dictionary()->nameAt(id));
    m_description = ToString(group.description());
    m_flags = static_cast<OdUInt16>(BitIf(group.isAnonymous(), kAnonymous) | BitIf(group.isSelectable(), kSelectable));
    for (const OdDbObjectId member : group.newIterator()) m_members.push_back(ToFileHandle(member));
    Transfer(Writer());
    return true;
}

bool CVdGroup::Import()
{
    Transfer(Reader());
    OdDbGroup& group = AttachNew();
    if (HasBit(m_flags, kAnonymous)) group.setAnonymous();
    group.setDescription(ToWide(m_description));
    group.setSelectable(HasBit(m_flags, kSelectable));
    return HasName();
}

void CVdGroup::UpdateAfterImport()
{
    for (const OdDbHandle member : m_members) {
        if (const OdDbObjectId id = m_file->FromFileHandle(member); !id.isNull()) DbObject().append(id);
    }
}

bool CVdGroupTable::Export(const OdDbObjectId& dictionary)
{
    Writer()(kTag);
    return CVdDictionarySection::Export(dictionary);
}

bool CVdGroupTable::Import()
{
    // A file without the tag has no groups.
    SectionTag tag{};
    // The tag starts as zeros, so a file that ends here does not match.
    m_file->fileReadSome(tag.data(), tag.size());
    return !std::equal(kTag.begin(), kTag.begin() + kComparedTagSize, tag.begin()) || ImportInSequence();
}

void CVdGroupTable::AddToDrawing(CVdGroup& record)
{
    CVdDictionarySection::AddToDrawing(record);
    OdDbGroup& group = record.DbObject();
    // An anonymous group whose name begins with an asterisk is not renamed; any other group gets
    // the name read from the file.
    if (!group.isAnonymous() || !record.GetName().starts_with('*')) group.setName(ToWide(record.GetName()));
}
