// Entities whose data belong to a modeler or to an OLE server. The bytes are kept and never looked into.
#pragma once

#include "database/OdDbEntity.h"
#include "runtime/OdStreamBuf.h"

class OdDbModelerEntity : public OdDbEntity {
    OD_DB_CLASS(OdDbModelerEntity, OdDbEntity, Property(OdBinaryData, modelerData, setModelerData))

    // Without a modeler there is no converting: the data go out in the version in which they came in.
    void acisOut(OdStreamBuf* stream, int version) const;
    void acisIn(OdStreamBuf* stream) { setModelerData(stream->getRest()); }
};

class OdDb3dSolid : public OdDbModelerEntity {
    OD_DB_CLASS(OdDb3dSolid, OdDbModelerEntity)
};

class OdDbBody : public OdDbModelerEntity {
    OD_DB_CLASS(OdDbBody, OdDbModelerEntity)
};

class OdDbRegion : public OdDbModelerEntity {
    OD_DB_CLASS(OdDbRegion, OdDbModelerEntity)
};

struct OdRectangle3d {
    OdGePoint3d upLeft, upRight, lowRight, lowLeft;

    static auto fields(auto& self) { return std::tie(self.upLeft, self.upRight, self.lowRight, self.lowLeft); }
    bool operator==(const OdRectangle3d&) const = default;
};

struct OdOleItemHandler {
    OdBinaryData data;

    void save(OdStreamBuf& stream) const { stream.putBytes(data.data(), static_cast<OdUInt32>(data.size())); }
    void load(OdStreamBuf& stream) { data = stream.getRest(); }
    static auto fields(auto& self) { return std::tie(self.data); }
};

class OdDbOle2Frame : public OdDbEntity {
    OD_DB_CLASS(OdDbOle2Frame,
                OdDbEntity,
                Property(OdRectangle3d, position, setPosition),
                Property(OdString, getUserType, setUserType),
                Value(OdOleItemHandler, itemHandler),
                Value(OdUInt32, unhandled_unknown0),
                Value(OdUInt8, unhandled_unknown1),
                Value(OdUInt8, unhandled_unknown2),
                Value(OdUInt16, unhandled_himetricWidth),
                Value(OdUInt16, unhandled_himetricHeight))

    // The handler, to be changed.
    OdOleItemHandler& getItemHandler();
    void unhandled_setUnknown(OdUInt32 unknown0, OdUInt8 unknown1, OdUInt8 unknown2);
    void unhandled_setHimetricSize(OdUInt16 width, OdUInt16 height);
};
