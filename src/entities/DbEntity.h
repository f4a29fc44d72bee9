// The record of one entity: a type code, the common header, and a body that depends on the type. Each family of
// bodies has its own source file.
#pragma once

#include "entities/EntityRecord.h"

#include <database/OdDbEntity.h>

class OdDb2dPolyline;
class OdDb3dPolyline;
class OdDb3dSolid;
class OdDbArc;
class OdDbArcAlignedText;
class OdDbAttribute;
class OdDbAttributeDefinition;
class OdDbBlockReference;
class OdDbBody;
class OdDbCircle;
class OdDbDictionary;
class OdDbDimension;
class OdDbEllipse;
class OdDbFace;
class OdDbFcf;
class OdDbHatch;
class OdDbLayout;
class OdDbLeader;
class OdDbLine;
class OdDbMline;
class OdDbModelerEntity;
class OdDbMText;
class OdDbOle2Frame;
class OdDbPoint;
class OdDbPolyFaceMesh;
class OdDbPolygonMesh;
class OdDbPolyline;
class OdDbRasterImage;
class OdDbRasterImageDef;
class OdDbRay;
class OdDbRegion;
class OdDbShape;
class OdDbSolid;
class OdDbSpline;
class OdDbText;
class OdDbTrace;
class OdDbVertexOwner;
class OdDbViewport;
class OdDbWipeout;
class OdDbXline;
class RText;
struct InsertRecordData;
struct PolylineRecordData;
struct VertexRecordData;

class CVdDbEntity : public CVdDbObject {
public:
    // Where an object was read; the rules for a handle that is taken differ a little.
    enum Place { kEntitySection, kBlockDefinition, kExtensionDictionaryList };

    // The owner gets what has to be finished after reading; writing needs none.
    CVdDbEntity(CVdContainer* owner, COdVdDatabase* file) : CVdDbObject(file), m_owner(owner) {}
    CVdDbEntity(COdVdDatabase* file, EntityRecord record) : CVdDbObject(file), m_record(std::move(record)) {}

    int GetType() const override { return m_record.type; }
    void SetType(OdInt16 code) { m_record.type = static_cast<EntityRecordType>(code); }
    OdDbHandle GetHandle() const { return m_record.handle; }
    bool IsInPaperSpace() const { return m_record.paperSpace != 0; }
    // Of a proxy record: an object that is no entity, or an entity that a dictionary holds rather than a block.
    bool IsHeldOutsideBlocks() const;
    // The block whose list the record stands in, which such an entity joins after all where its data give it no
    // dictionary as owner.
    void SetBlockUnlessHeld(OdDbObjectId block) { m_blockUnlessHeld = block; }

    // An entity that cannot be written leaves no bytes behind, and the user is told.
    bool Export(const OdDbObjectId& id) override;
    // Header and body of a proxy record.
    void formatWriteProxy();

    // Header and body of a record whose type is set. False when reading cannot go on; true without an object for a
    // record that is passed over.
    bool Import();
    // Under the record's handle where possible. False for a second copy of an object, which is dropped.
    bool AddToDatabase(OdDbObjectId owner, Place place);
    // Hands the record to its owner if anything is left to do for it.
    void KeepForFinishing() &&;
    // Finishes a record that was kept.
    void UpdateAfterImport();

    // The first item of the code, and of the text.
    static double findXDataReal(const ItemList& items, OdInt16 code);
    static ItemList::const_iterator findXDataString(const ItemList& items, std::string_view text);
    // The format's own code for the diameter sign in place of its escape.
    static std::string ConvertDiameterSign(std::string text);

private:
    struct Dispatch;

    // DbEntity.cpp
    template <class Write> bool ExportGuarded(OdDbObjectId id, Write write);
    bool GatherProperties(const OdDbEntity& entity);
    bool ExportSubrecord(OdDbObjectId attribute);
    template <class Io> void TransferHeader(Io io);
    void formatWriteHeader();
    void formatReadHeader();
    // The type code and the header.
    void WriteHead(EntityRecordType type, const OdGeVector3d& extrusion, double thickness = 0);
    void SetEntityProperties();
    bool SetLayerAndLinetype(OdDbEntity& entity, OdInt32 layerIndex, OdInt32 linetypeIndex) const;
    // The file's text style of that name, or else the standard one. A style that still waits for its external
    // reference is given to the entity once the reference's block is read.
    OdDbObjectId TextStyleNamed(const std::string& name);
    void PassOver(OdResult reason);

    template <class Entity> void WriteExtrudedHead(EntityRecordType type, const Entity& entity)
    {
        WriteHead(type, entity.normal(), entity.thickness());
    }
    template <class Entity> Entity& AttachNew()
    {
        const auto entity = Entity::createObject();
        m_object = entity;
        return *entity;
    }
    template <class Entity> Entity& AttachNewExtruded()
    {
        auto& entity = AttachNew<Entity>();
        entity.setThickness(m_record.thickness);
        entity.setNormal(m_record.extrusion);
        return entity;
    }

    // An entity without a plane of its own is written with this extrusion, which reads as the z axis.
    static constexpr OdGeVector3d kNoExtrusion{};

    // A writer is false when the entity lacks something that its record needs. A reader finds the header read.

    // GeometryRecords.cpp
    bool ExportPoint(const OdDbPoint& point);
    bool ExportLine(const OdDbLine& line);
    bool ExportCircle(const OdDbCircle& circle);
    bool ExportArc(const OdDbArc& arc);
    bool ExportTrace(const OdDbTrace& trace);
    bool ExportSolid(const OdDbSolid& solid);
    bool ExportShape(const OdDbShape& shape);
    bool ExportFace(const OdDbFace& face);
    bool ExportXline(const OdDbXline& xline);
    bool ExportRay(const OdDbRay& ray);
    bool ReadPoint();
    bool ReadLine();
    bool ReadCircle();
    bool ReadArc();
    bool ReadTrace();
    bool ReadSolid();
    bool ReadShape();
    bool ReadFace();
    bool ReadXline();
    bool ReadRay();

    // TextRecords.cpp
    bool ExportText(const OdDbText& text);
    bool ExportAttributeDefinition(const OdDbAttributeDefinition& definition);
    bool ExportAttribute(const OdDbAttribute& attribute);
    bool ReadText();
    bool ReadAttributeDefinition();
    // With its header.
    OdDbAttribute& ReadAttribute();

    // MTextRecords.cpp
    bool ExportMText(const OdDbMText& text);
    bool ExportRText(const RText& text);
    bool ExportArcAlignedText(const OdDbArcAlignedText& text);
    bool ReadMText();
    bool ReadRText();
    bool ReadArcAlignedText();

    // InsertRecords.cpp
    bool ExportInsert(const OdDbBlockReference& reference);
    void WriteInsertRecord(InsertRecordData& insert, const OdDbObjectIdArray& attributes);
    bool ReadInsert();
    bool BuildHatch(const InsertRecordData& insert);
    void BuildBlockReference(const InsertRecordData& insert);
    void ReadAttributes(const InsertRecordData& insert, const std::function<void(CVdDbEntity&, OdDbAttribute&)>& take);
    OdDbHandle AddAttributeToDatabase();

    // HatchRecords.cpp
    bool ExportHatch(const OdDbHatch& hatch);
    bool ExportHatchAgainst(const std::string& blockName, const OdDbHatch& hatch);
    bool BuildHatchFromXData(const ItemList& items);
    bool BuildHatchFromFullForm();
    OdDbHandle AssociatedHandle(const std::string& text) const;

    // ImageRecords.cpp
    bool ExportImage(const OdDbRasterImage& image);
    void ConvertImageToInsert(const OdDbRasterImage& image, const OdDbRasterImageDef& definition);
    bool ExportWipeout(const OdDbWipeout& wipeout);
    bool ReadImage();
    void BuildImage(const InsertRecordData& insert);
    bool ReadWipeout();

    // PolylineRecords.cpp
    bool Export2dPolyline(const OdDb2dPolyline& polyline);
    bool Export3dPolyline(const OdDb3dPolyline& polyline);
    bool ExportPolyFaceMesh(const OdDbPolyFaceMesh& mesh);
    bool ExportPolygonMesh(const OdDbPolygonMesh& mesh);
    void WritePolylineRecord(PolylineRecordData body, const OdDbVertexOwner& polyline);
    void ExportVertex(OdDbObjectId id);
    void formatWriteVertexRecord(EntityRecord header, VertexRecordData vertex);
    bool ReadPolyline();
    void AttachPolyline(const PolylineRecordData& body);
    bool ReadVertex(const PolylineRecordData& body);
    void AddVerticesToDatabase(PolylineFixupData& polyline, OdDbHandle polylineHandle) const;
    void FinishVertices(const PolylineFixupData& polyline);

    // LWPolylineRecord.cpp
    bool ExportPolyline(const OdDbPolyline& polyline);
    bool ReadLWPolyline();

    // CurveRecords.cpp
    bool ExportEllipse(const OdDbEllipse& ellipse);
    bool ExportSpline(const OdDbSpline& spline);
    template <class Curve>
    void WriteApproximation(const Curve& curve, OdUInt16 pointFlags, const OdGePoint3dArray& controlPoints);

    // DimensionRecords.cpp and LeaderRecords.cpp
    bool ExportDimension(const OdDbDimension& dimension);
    bool ExportLeader(const OdDbLeader& leader);
    bool ExportFcf(const OdDbFcf& tolerance);
    bool ReadDimension();
    bool ReadLeader();
    bool ReadTolerance();

    // ViewportRecord.cpp and MLineRecord.cpp
    bool ExportViewport(const OdDbViewport& viewport);
    bool ExportMLine(const OdDbMline& mline);
    bool ReadViewport();
    bool ReadMLine();

    // OpaqueRecords.cpp
    bool Export3dSolid(const OdDb3dSolid& solid);
    bool ExportBody(const OdDbBody& body);
    bool ExportRegion(const OdDbRegion& region);
    bool ExportOle2Frame(const OdDbOle2Frame& frame);
    bool WriteModelerRecord(EntityRecordType type, const OdDbModelerEntity& entity);
    bool Read3dSolid();
    bool ReadBody();
    bool ReadRegion();
    bool ReadOle2Frame();
    bool ReadModelerRecord(OdDbModelerEntity& entity);

    // ProxyRecord.cpp
    bool ExportProxy();
    bool ReadProxy();
    OdRxClass* ClassOfProxyRecord(const ProxyRecordData& proxy);
    OdRxClass* appendProxyClass(const ProxyRecordData& proxy, bool isEntity);

    // Finishing.cpp
    bool FileIn();
    template <class Object> void FinishIfExactly();
    void Finish(OdDbBlockReference& reference);
    void Finish(OdDbLeader& leader);
    void Finish(OdDbArcAlignedText& text);
    void Finish(OdDbHatch& hatch);
    void Finish(OdDbViewport& viewport);
    void Finish(OdDbRasterImage& image);
    void Finish(OdDb2dPolyline& polyline);
    void Finish(OdDbDictionary& dictionary);
    void Finish(OdDbLayout& layout);
    void JoinBlockUnlessHeld();

    EntityRecord m_record;
    CVdContainer* m_owner = nullptr;
    bool m_mayBeRoot = false;
    bool m_lacksProperties = false; // Its layer or linetype was not there yet.
    std::string m_waitingTextStyle; // The name of its text style, which was not there yet.
    OdDbObjectId m_blockUnlessHeld;
};
