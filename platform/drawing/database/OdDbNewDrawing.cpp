// The standard contents of a database.
#include "database/OdDbBlockTable.h"
#include "database/OdDbDatabase.h"
#include "database/OdDbDictionary.h"
#include "database/OdDbLayout.h"
#include "database/OdDbMlineStyle.h"
#include "database/OdDbObjects.h"
#include "database/OdDbSymbolRecords.h"

namespace {

// Returns the record still open, so that the caller can set more on it or take its id, which it
// has once it is in the table.
template <class Record> OdSmartPtr<Record> addRecord(OdDbObjectId table, const OdString& name)
{
    auto record = Record::createObject();
    record->setName(name);
    // The opened table is a temporary, let go at the end of the statement, so the next call can
    // open the same table for writing.
    table.safeOpenObject<OdDbSymbolTable>(OdDb::kForWrite)->add(record.get());
    return record;
}

OdSmartPtr<OdDbDictionary> openForWrite(OdDbObjectId dictionary)
{
    return dictionary.safeOpenObject<OdDbDictionary>(OdDb::kForWrite);
}

} // namespace

void OdDbDatabase::initialize(OdDb::MeasurementValue measurement, bool optionalDictionaries)
{
    // The block table's id doubles as the mark of a database that already has its contents: a
    // second call raises an error instead of replacing the tables.
    if (!m_ids.blockTable.isNull()) throw OdError(eNotApplicable);
    m_ids.blockTable = addOdDbObject(OdDbBlockTable::createObject().get());
    m_ids.viewportTable = addOdDbObject(OdDbViewportTable::createObject().get());
    m_ids.textStyleTable = addOdDbObject(OdDbTextStyleTable::createObject().get());
    // These six need no table class of their own; a plain OdDbSymbolTable holds whichever records
    // are added to it.
    for (OdDbObjectId* table : {&m_ids.layerTable, &m_ids.linetypeTable, &m_ids.viewTable, &m_ids.ucsTable,
                                &m_ids.regAppTable, &m_ids.dimStyleTable})
        *table = addOdDbObject(OdDbSymbolTable::createObject().get());
    // Has to exist before the named dictionaries are asked for, since getNamedDictionaryId opens
    // it to look them up. The tables above must likewise be there before addStandardRecords fills
    // them.
    m_ids.namedObjects = addOdDbObject(OdDbDictionary::createObject().get());
    getGroupDictionaryId();
    addStandardRecords();
    addLayouts();

    // The braces turn the enum into an OdInt32, so that the variable gets a value of that type.
    setVariable("MEASUREMENT", OdInt32{measurement});
    setVariable("TDUCREATE", OdDbDate::now());
    // Copied from TDUCREATE rather than taken from the clock again, so that a new drawing has
    // exactly the same time for both.
    setVariable("TDUUPDATE", get<OdDbDate>("TDUCREATE"));
    if (!optionalDictionaries) return;
    for (const wchar_t* name : {L"ACAD_COLOR", L"ACAD_MATERIAL", L"AcDbVariableDictionary"})
        getNamedDictionaryId(name, true);
}

void OdDbDatabase::addStandardRecords()
{
    // The ids are kept as the records are made, because later steps need them: byLayer serves for
    // the multiline elements and for CELTYPE, layerZero for CLAYER.
    m_ids.byBlock = addRecord<OdDbLinetypeTableRecord>(m_ids.linetypeTable, L"ByBlock")->objectId();
    m_ids.byLayer = addRecord<OdDbLinetypeTableRecord>(m_ids.linetypeTable, L"ByLayer")->objectId();
    m_ids.continuous = addRecord<OdDbLinetypeTableRecord>(m_ids.linetypeTable, L"Continuous")->objectId();
    m_ids.layerZero = addRecord<OdDbLayerTableRecord>(m_ids.layerTable, L"0")->objectId();
    const auto textStyle = addRecord<OdDbTextStyleTableRecord>(m_ids.textStyleTable, L"Standard");
    textStyle->setFileName(L"txt");
    m_ids.standardTextStyle = textStyle->objectId();
    m_ids.standardDimStyle = addRecord<OdDbDimStyleTableRecord>(m_ids.dimStyleTable, L"Standard")->objectId();
    addRecord<OdDbRegAppTableRecord>(m_ids.regAppTable, L"ACAD");
    addRecord<OdDbViewportTableRecord>(m_ids.viewportTable, viewportActiveNameStr);
    getPlotStyleNameDictionaryId();

    const auto mlineStyle = OdDbMlineStyle::createObject();
    // Set before the style enters its dictionary, where the same name then becomes its key.
    mlineStyle->setName(L"Standard");
    // Two lines at equal distance on either side of the axis, given in the descending order that
    // the style keeps.
    for (const double offset : {0.5, -0.5}) mlineStyle->addElement(offset, OdCmColor(), m_ids.byLayer);

    // setAt returns the id that the style gets in the dictionary, and that id is the value of the
    // variable.
    setVariable("CMLSTYLE", openForWrite(getMLStyleDictionaryId())->setAt(mlineStyle->name(), mlineStyle.get()));
    setVariable("CLAYER", m_ids.layerZero);
    setVariable("CELTYPE", m_ids.byLayer);
    setVariable("TEXTSTYLE", m_ids.standardTextStyle);
    setVariable("DIMSTYLE", m_ids.standardDimStyle);
}

void OdDbDatabase::addLayouts()
{
    // addLayout returns the layout's id, but modelSpace and paperSpace hold the ids of the blocks,
    // which are looked up through the layout.
    const auto blockOf = [](OdDbObjectId layout) {
        return layout.safeOpenObject<OdDbLayout>()->getBlockTableRecordId();
    };
    // The order of these calls settles the tab order: if the dictionary starts out empty, Model
    // gets 0, Sheet1 gets 1 and Sheet2 gets 2.
    m_ids.modelSpace = blockOf(addLayout(L"Model", modelSpaceStr));
    m_ids.paperSpace = blockOf(addLayout(L"Sheet1", paperSpaceStr));
    addLayout(L"Sheet2", OdString(paperSpaceStr) + L"0");
}

OdDbObjectId OdDbDatabase::addLayout(const OdString& name, const OdString& blockName)
{
    const auto layouts = openForWrite(getLayoutDictionaryId());
    // Checked before anything is made, so a name already in use leaves neither a layout nor a
    // block behind.
    if (layouts->has(name)) throw OdError(eDuplicateKey);
    const auto layout = OdDbLayout::createObject();
    layout->setLayoutName(name);
    // Counted before the layout is entered, so the number starts from 0 and the new layout comes
    // after those present.
    layout->setTabOrder(static_cast<OdInt16>(layouts->numEntries()));
    const auto block = addRecord<OdDbBlockTableRecord>(m_ids.blockTable, blockName);
    // The block has to be in its table and the layout in its dictionary before their ids can be
    // exchanged. setAt enters the layout and returns its id for the block; the next line gives the
    // layout the block's id, so that each leads to the other.
    block->setLayoutId(layouts->setAt(name, layout.get()));
    layout->setBlockTableRecordId(block->objectId());
    return layout->objectId();
}

OdDbObjectId OdDbDatabase::createLayout(const OdString& name)
{
    return addLayout(name, paperSpaceStr);
}

OdDbObjectId OdDbDatabase::getNamedDictionaryId(const OdString& name, bool create)
{
    // Opened for reading only, and let go at the end of the statement; the dictionary is opened
    // for writing below only if an entry must be made.
    const OdDbObjectId id = m_ids.namedObjects.safeOpenObject<OdDbDictionary>()->getAt(name);
    // Without create, a name that isn't there gives a null id, which the caller has to expect.
    if (!id.isNull() || !create) return id;
    return openForWrite(m_ids.namedObjects)->setAt(name, OdDbDictionary::createObject().get());
}

OdDbObjectId OdDbDatabase::getPlotStyleNameDictionaryId(bool create)
{
    const OdString name = L"ACAD_PLOTSTYLENAME";
    // Asks without creating, because getNamedDictionaryId would make a plain dictionary, and this
    // one has to be an OdDbDictionaryWithDefault.
    const OdDbObjectId id = getNamedDictionaryId(name, false);
    if (!id.isNull() || !create) return id;
    const auto dictionary = OdDbDictionaryWithDefault::createObject();
    openForWrite(m_ids.namedObjects)->setAt(name, dictionary.get());
    // The inner setAt runs first: it enters the placeholder under the normal style's name and
    // returns its id, which then becomes the default. The dictionary was entered among the named
    // objects just before, so it already has its place when it gets its own entry.
    dictionary->setDefaultId(dictionary->setAt(plotStyleNormalNameStr, OdDbPlaceHolder::createObject().get()));
    return dictionary->objectId();
}
