#include "objects/DxfFiler.h"

#include <algorithm>

OdResBufPtr DxfGroupOf(const OdDbObject& object, int group)
{
    OdRxObjectImpl<CODADXFFiler> filer(object.database());
    object.dxfOutFields(&filer);
    OdResBufPtr value;
    filer.GetGroupValue(group, value);
    return value;
}

OdInt32 DxfIntegerOf(const OdDbObject& object, int group)
{
    const OdResBufPtr value = DxfGroupOf(object, group);
    return value ? value->getInt32() : 0;
}

bool CODADXFFiler::GetGroupValue(int group, OdResBufPtr& value)
{
    for (const std::size_t start : {m_cursor, std::size_t{0}}) {
        for (m_cursor = start; m_cursor < m_items.size(); ++m_cursor) {
            if (m_items[m_cursor].group != group) continue;
            m_current = m_items[m_cursor];
            value = m_current.value;
            return true;
        }
    }
    return false;
}

void CODADXFFiler::seek(OdInt64 offset, OdDb::FilerSeekType from)
{
    if (offset == 0 && from == OdDb::kSeekFromStart) m_cursor = 0;
}

bool CODADXFFiler::atEOF()
{
    return m_current.group == kSubclassGroup || m_current.group == OdResBuf::kDxfRegAppName || atEndOfObject();
}

bool CODADXFFiler::atSubclassData(const OdString& name)
{
    if (m_current.group == kSubclassGroup) {
        if (rdString() != name) return false;
        if (atEndOfObject()) return true;
        m_current = m_items[m_cursor];
        if (m_current.group == kSubclassGroup) ++m_cursor;
        return true;
    }
    for (m_cursor = 0; !atEndOfObject(); ++m_cursor) {
        if (m_items[m_cursor].group != kSubclassGroup) continue;
        m_current = m_items[m_cursor];
        if (rdString() != name) continue;
        if (++m_cursor < m_items.size()) m_current = m_items[m_cursor];
        return true;
    }
    return false;
}

int CODADXFFiler::nextItem()
{
    if (atEndOfObject()) throw OdError(eEndOfFile);
    m_current = m_items[m_cursor++];
    return m_current.group;
}

void CODADXFFiler::pushBackItem()
{
    const auto isCurrent = [&](const Item& item) { return item.value.get() == m_current.value.get(); };
    m_cursor = static_cast<std::size_t>(std::find_if(m_items.begin(), m_items.end(), isCurrent) - m_items.begin());
    if (!atEndOfObject()) m_current = m_cursor > 0 ? m_items[m_cursor - 1] : Item();
}

const OdResBuf& CODADXFFiler::Current() const
{
    if (!m_current.value) throw OdError(eInvalidResBuf);
    return *m_current.value;
}
