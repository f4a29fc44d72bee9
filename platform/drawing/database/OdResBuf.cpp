/*
 * Builds chains of result buffers, turns them back into arrays and resolves the handles and ids in
 * them.
 */
#include "database/OdResBuf.h"

#include "database/OdDbDatabase.h"

// In a loop: releasing a long chain link by link would overflow the stack.
OdResBuf::~OdResBuf()
{
    while (m_next && m_next->numRefs() == 1) m_next = OdResBufPtr(std::move(m_next->m_next));
}

OdResBufPtr OdResBuf::newRb(int restype, OdTypedValue::Value value)
{
    OdResBufPtr buffer = new OdResBuf;
    buffer->m_item = {restype, std::move(value)};
    return buffer;
}

OdResBufPtr OdResBuf::newChain(const OdTypedValues& values)
{
    OdResBufPtr head;
    // Working from the last value to the first lets each buffer take over the chain built so far:
    // for A, B, C the head is C, then B, then A.
    for (auto item = values.rbegin(); item != values.rend(); ++item) {
        OdResBufPtr buffer = newRb(item->restype, item->value);
        buffer->m_next = std::move(head);
        head = std::move(buffer);
    }
    return head;
}

OdTypedValues OdResBuf::valuesOf(const OdResBufPtr& chain)
{
    OdTypedValues values;
    for (const OdResBuf* buffer = chain.get(); buffer; buffer = buffer->m_next.get()) values.push_back(buffer->m_item);
    return values;
}

OdDbHandle OdResBuf::getHandle() const
{
    const auto* id = std::get_if<OdDbObjectId>(&m_item.value);
    return id ? id->getHandle() : get<OdDbHandle>();
}

OdDbObjectId OdResBuf::getObjectId(const OdDbDatabase* database) const
{
    // Even an id goes by its handle here, so the lookup takes place in the database that is passed
    // in.
    return database->getOdDbObjectId(getHandle());
}
