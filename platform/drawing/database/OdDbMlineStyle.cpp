/*
 * Keeps a multiline style's rules as it changes: a valid name that matches its dictionary key, at
 * most 1024 elements, and elements sorted by offset. Changes need the style open for writing and
 * are checked before they are made.
 */
#include "database/OdDbMlineStyle.h"

#include "database/OdDbDictionary.h"
#include "database/OdDbFiling.h"

OD_DB_DEFINE(OdDbMlineStyle, "MLINESTYLE");

void OdDbMlineStyle::setName(const OdString& name)
{
    constexpr int kLongestName = 31;
    assertWriteEnabled();
    if (name.isEmpty() || name.getLength() > kLongestName || name.str().find(L' ') != std::wstring::npos)
        throw OdError(eInvalidInput);
    // Done first, so that the style keeps its old name if this raises an error.
    OdDbDictionary::renameInOwner(*this, name);
    m_name = name;
}

void OdDbMlineStyle::addElement(double offset, const OdCmColor& color, OdDbObjectId linetypeId)
{
    assertWriteEnabled();
    if (numElements() >= kMaxElements) throw OdError(eOutOfRange);
    // Finds the first element whose offset isn't greater. With 0.5 and -0.5 present, 0 goes
    // between them, and a second 0.5 goes to the front.
    const auto place =
        std::find_if(m_elements.begin(), m_elements.end(), [&](const auto& other) { return other.offset <= offset; });
    m_elements.insert(place, {offset, color, linetypeId});
}

void OdDbMlineStyle::removeElementAt(int index)
{
    assertWriteEnabled();
    if (index < 0 || index >= numElements()) throw OdError(eInvalidIndex);
    m_elements.erase(m_elements.begin() + index);
}

void OdDbMlineStyle::dwgInContents(OdDbDwgFiler& /*filer*/)
{
    // Holds a style that was read to the limit that addElement keeps; exactly 1024 elements still
    // pass.
    if (numElements() > kMaxElements) throw OdError(eImproperlyRead);
}
