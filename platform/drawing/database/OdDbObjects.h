// The plain non-graphical objects that dictionaries hold.
#pragma once

#include "database/OdDbEntity.h"

// Members are held by id, so a group does not keep entities alive. The flag and the member list
// are Values without a generated setter and change through the methods below.
class OdDbGroup : public OdDbObject {
    OD_DB_CLASS(OdDbGroup,
                OdDbObject,
                Property(OdString, description, setDescription),
                Property(bool, isSelectable, setSelectable, true),
                Value(bool, isAnonymous),
                Value(OdDbObjectIdArray, memberIds))

    // A group's name is that of its entry in the group dictionary.
    OdString name() const;
    // Raises eNoDatabase for a group without a named entry in an owning dictionary.
    void setName(const OdString& name);
    // Only sets the flag; no method here clears it.
    void setAnonymous();
    void append(OdDbObjectId entity);
    OdDbObjectIterator newIterator() const { return {this, m_memberIds}; }
};

// setValues replaces the whole list, after the write check that the generated setters share.
class OdDbXrecord : public OdDbObject {
    OD_DB_CLASS(OdDbXrecord, OdDbObject, Property(OdTypedValues, values, setValues))
};

class OdDbDictionaryVar : public OdDbObject {
    OD_DB_CLASS(OdDbDictionaryVar, OdDbObject, Property(OdString, value, setValue))
};

// Has no properties of its own; OdDbLayerTableRecord::setPlotStyleName adds one to give a new plot
// style name an entry.
class OdDbPlaceHolder : public OdDbObject {
    OD_DB_CLASS(OdDbPlaceHolder, OdDbObject)
};

// The project is only stored, never run.
class OdDbVbaProject : public OdDbObject {
    OD_DB_CLASS(OdDbVbaProject, OdDbObject, Property(OdBinaryData, project, setProject))
};

class OdDbWipeoutVariables : public OdDbObject {
    OD_DB_CLASS(OdDbWipeoutVariables, OdDbObject, Property(bool, showFrame, setShowFrame))
};

// Without initial values in the list, a new object starts with showFrame false and imageQuality 0.
class OdDbRasterVariables : public OdDbObject {
    OD_DB_CLASS(OdDbRasterVariables,
                OdDbObject,
                Property(bool, showFrame, setShowFrame),
                Property(OdInt16, imageQuality, setImageQuality))
};

// Starts enabled, with an empty boundary and the normal along the positive z axis.
class OdDbSpatialFilter : public OdDbObject {
    OD_DB_CLASS(OdDbSpatialFilter,
                OdDbObject,
                Property(OdGePoint2dArray, boundary, setBoundary),
                Property(OdGeVector3d, normal, setNormal, 0, 0, 1),
                Property(bool, isEnabled, setEnabled, true))
};

// Children are kept as hard ownership references, in the order in which appendChild added them.
// getChild raises std::out_of_range for an index outside the list, if OdArray is checked like
// std::vector by at().
class OdDbField : public OdDbObject {
    OD_DB_CLASS(OdDbField, OdDbObject, Property(OdString, fieldCode, setFieldCode), Value(OdArray<OdTypedId>, children))

    int childCount() const { return static_cast<int>(m_children.size()); }
    // Null for a child that is gone.
    OdDbObjectPtr getChild(int index) const { return m_children.at(index).id.openObject(); }
    // The field must be in a database; the child is added to it unless it is there.
    OdDbObjectId appendChild(OdDbField* child);
};

// The text style starts as a null id and is not filled in here when the object enters a database.
class OdDbTableStyle : public OdDbObject {
    OD_DB_CLASS(OdDbTableStyle,
                OdDbObject,
                Property(OdString, description, setDescription),
                Property(OdDbObjectId, textStyle, setTextStyle),
                Property(double, textHeight, setTextHeight, 0.2))
};

class OdDbDimAssoc : public OdDbObject {
    OD_DB_CLASS(OdDbDimAssoc, OdDbObject, Property(OdDbObjectIdArray, geometryIds, setGeometryIds))
};

// The name is a stored property, unlike that of OdDbGroup, which is looked up in the owner.
class OdDbMaterial : public OdDbObject {
    OD_DB_CLASS(OdDbMaterial, OdDbObject, Property(OdString, name, setName), Property(double, opacity, setOpacity, 1.0))
};

// Name and rgb are set independently; neither setter changes the other.
class OdDbColor : public OdDbObject {
    OD_DB_CLASS(OdDbColor, OdDbObject, Property(OdString, name, setName), Property(OdUInt32, rgb, setRgb))
};

// A link to a row of an external database.
class CAseDLPNTableRecord : public OdDbObject {
    OD_DB_CLASS(CAseDLPNTableRecord, OdDbObject, Property(OdString, linkPathName, setLinkPathName))
};
