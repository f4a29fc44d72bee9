// The base of all graphical objects, and the list in which a block or a complex entity keeps its entities.
#pragma once

#include "database/OdDbObject.h"

namespace OdDb {
enum LineWeight : OdInt16 { kLnWtByLayer = -1, kLnWtByBlock = -2, kLnWtByLwDefault = -3 };
enum Visibility : OdUInt8 { kVisible, kInvisible };
} // namespace OdDb

class OdDbEntity;
using OdDbEntityPtr = OdSmartPtr<OdDbEntity>;

// The ids of a list's objects that are not erased, for a range-based for. The list may grow meanwhile.
class OdDbObjectIterator {
public:
    struct End {};

    OdDbObjectIterator(const OdDbObject* owner, const OdDbObjectIdArray& ids)
        : m_owner(const_cast<OdDbObject*>(owner)), m_ids(&ids)
    {
        skipErased();
    }

    bool done() const { return m_index >= m_ids->size(); }
    OdDbObjectId objectId() const { return (*m_ids)[m_index]; }
    void step()
    {
        prefetch();
        ++m_index;
        skipErased();
    }
    // How many are still to come.
    std::size_t count() const
    {
        std::size_t total = 0;
        for (OdDbObjectIterator rest = *this; !rest.done(); rest.step()) ++total;
        return total;
    }

    OdDbObjectIterator begin() const { return *this; }
    End end() const { return {}; }
    OdDbObjectId operator*() const { return objectId(); }
    void operator++() { step(); }
    bool operator!=(End /*end*/) const { return !done(); }

private:
    // A large list is far larger than the caches, and going through it would mostly be waiting for memory.
    // Inlined by force: GCC drops the call of a function that does nothing but prefetch.
    [[gnu::always_inline]] void prefetch() const
    {
        constexpr std::size_t kAhead = 32;
        constexpr std::size_t kCacheLine = 64;
        if (m_index + 2 * kAhead >= m_ids->size()) return;
        __builtin_prefetch((*m_ids)[m_index + 2 * kAhead].stub());
        const OdDbObjectId soon = (*m_ids)[m_index + kAhead];
        if (!soon.isValid()) return;
        const auto* object = reinterpret_cast<const char*>(soon.stub()->object);
        __builtin_prefetch(object);
        __builtin_prefetch(object + kCacheLine);
    }

    void skipErased()
    {
        while (!done() && (!objectId().isValid() || objectId().isErased())) ++m_index;
    }

    OdDbObjectPtr m_owner;
    const OdDbObjectIdArray* m_ids;
    std::size_t m_index = 0;
};

// Entities appended before their owner is in a database wait, and enter the database with it.
class OdDbEntityList {
public:
    OdDbObjectId append(OdDbObject& owner, OdDbEntity* entity);
    void admitWaiting(OdDbObject& owner);
    OdDbObjectIterator iterator(const OdDbObject& owner) const { return {&owner, m_ids}; }
    // Each open for write, the waiting ones too.
    void forEach(const std::function<void(OdDbEntity&)>& action) const;

private:
    OdDbObjectIdArray m_ids;
    OdArray<OdDbEntityPtr> m_waiting;
};

// An entity that enters a database without a layer or a linetype gets layer 0 and ByLayer.
class OdDbEntity : public OdDbObject {
    OD_DB_CLASS(OdDbEntity,
                OdDbObject,
                Value(OdDb::Visibility, visibility, OdDb::kVisible),
                Property(bool, isGraphicsModified, recordGraphicsModified, true),
                Value(OdUInt16, colorIndex, OdCmColor::kByLayer),
                Value(OdDb::LineWeight, lineWeight, OdDb::kLnWtByLayer),
                Value(OdDbObjectId, layerId),
                Value(OdDbObjectId, linetypeId),
                Value(double, linetypeScale, 1.0))

    void setColorIndex(OdUInt16 index, bool doSubents = true) { set(&OdDbEntity::m_colorIndex, index, doSubents); }
    void setLayer(OdDbObjectId layer, bool doSubents = true) { set(&OdDbEntity::m_layerId, layer, doSubents); }
    void setLinetype(OdDbObjectId linetype, bool doSubents = true)
    {
        set(&OdDbEntity::m_linetypeId, linetype, doSubents);
    }
    void setLinetypeScale(double scale, bool doSubents = true) { set(&OdDbEntity::m_linetypeScale, scale, doSubents); }
    void setLineWeight(OdDb::LineWeight weight, bool doSubents = true)
    {
        set(&OdDbEntity::m_lineWeight, weight, doSubents);
    }
    void setVisibility(OdDb::Visibility shown, bool doSubents = true)
    {
        set(&OdDbEntity::m_visibility, shown, doSubents);
    }
    void setPropertiesFrom(const OdDbEntity& source);

    OdDbObjectId blockId() const { return ownerId(); }

protected:
    void settleIn() override;
    virtual const OdDbEntityList* subentities() const { return nullptr; }

private:
    template <class T> void set(T OdDbEntity::*member, T value, bool doSubents)
    {
        assertWriteEnabled();
        this->*member = value;
        if (const OdDbEntityList* parts = doSubents ? subentities() : nullptr)
            parts->forEach([&](OdDbEntity& part) { part.set(member, value, false); });
    }
};

// An entity that owns others: a polyline its vertices, a block reference its attributes.
class OdDbComplexEntity : public OdDbEntity {
    OD_DB_CLASS(OdDbComplexEntity, OdDbEntity)

protected:
    void settleIn() override;
    const OdDbEntityList* subentities() const override { return &m_parts; }

    OdDbEntityList m_parts;
};
