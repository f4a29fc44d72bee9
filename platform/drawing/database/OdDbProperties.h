// A database class lists its properties once; members, accessors, filing, copying and undo follow from the list.
//
//     class OdDbCircle : public OdDbCurve {
//         OD_DB_CLASS(OdDbCircle, OdDbCurve,
//             Property(double, radius, setRadius, 1.0),  // type, getter, setter, initial value
//             Value(bool, isMarked))                     // the class brings its own setter for m_isMarked
//     };
//
// The visitor of eachProperty takes a pointer to the member and the getter's name.
//
// One source file then says OD_DB_DEFINE(OdDbCircle, "CIRCLE"); see OdDbFiling.h.
#pragma once

// NOLINTBEGIN(bugprone-macro-parentheses): the arguments are types and names

// Pastes the prefix to each entry of a list of up to 64.
#define OD_EACH(prefix, ...) __VA_OPT__(OD_RESCAN64(OD_EACH_STEP(prefix, __VA_ARGS__)))
#define OD_EACH_STEP(prefix, entry, ...) prefix##entry __VA_OPT__(OD_EACH_AGAIN OD_PARENTHESES(prefix, __VA_ARGS__))
#define OD_EACH_AGAIN() OD_EACH_STEP
#define OD_PARENTHESES ()
#define OD_RESCAN64(...) OD_RESCAN16(OD_RESCAN16(OD_RESCAN16(OD_RESCAN16(__VA_ARGS__))))
#define OD_RESCAN16(...) OD_RESCAN4(OD_RESCAN4(OD_RESCAN4(OD_RESCAN4(__VA_ARGS__))))
#define OD_RESCAN4(...) OD_RESCAN(OD_RESCAN(OD_RESCAN(__VA_ARGS__)))
#define OD_RESCAN(...) __VA_ARGS__

#define OD_DECLARE_Value(Type, getter, ...)                                                                            \
protected:                                                                                                             \
    Type m_##getter{__VA_ARGS__};                                                                                      \
                                                                                                                       \
public:                                                                                                                \
    const Type& getter() const                                                                                         \
    {                                                                                                                  \
        return m_##getter;                                                                                             \
    }

#define OD_DECLARE_Property(Type, getter, setter, ...)                                                                 \
    OD_DECLARE_Value(Type, getter, __VA_ARGS__) void setter(Type value)                                                \
    {                                                                                                                  \
        assertWriteEnabled();                                                                                          \
        m_##getter = std::move(value);                                                                                 \
    }

#define OD_VISIT_Value(Type, getter, ...) visit(&Self::m_##getter, #getter);
#define OD_VISIT_Property(Type, getter, ...) visit(&Self::m_##getter, #getter);

#define OD_DB_CLASS(Class, Parent, ...)                                                                                \
    OD_RX_CLASS(Class, Parent)                                                                                         \
    OD_EACH(OD_DECLARE_, __VA_ARGS__)                                                                                  \
protected:                                                                                                             \
    template <class Self = Class, class Visit> static void eachProperty([[maybe_unused]] const Visit& visit)           \
    {                                                                                                                  \
        OD_EACH(OD_VISIT_, __VA_ARGS__)                                                                                \
    }                                                                                                                  \
    void dwgOutFields(OdDbDwgFiler& filer) const override;                                                             \
    void dwgInFields(OdDbDwgFiler& filer) override;                                                                    \
    void copyFields(const OdDbObject& source) override;                                                                \
                                                                                                                       \
public:                                                                                                                \
    void listFields(OdDbPropertyFiler& filer) const override;

// NOLINTEND(bugprone-macro-parentheses)
