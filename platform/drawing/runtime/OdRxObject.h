// Reference-counted objects, their class descriptions and the dictionary of all classes.
#pragma once

#include "runtime/OdError.h"
#include "runtime/OdTypes.h"

#include <type_traits>
#include <utility>

class OdRxClass;

// An object made with new starts with no references, and the first smart pointer to take it
// becomes its owner. Copying is forbidden, since a copy would take over a count that belongs to
// another object.
class OdRxObject {
public:
    OdRxObject() = default;
    OdRxObject(const OdRxObject&) = delete;
    OdRxObject& operator=(const OdRxObject&) = delete;
    virtual ~OdRxObject() = default;

    // Counting is const and the counter mutable, so that pointers to const objects can hold
    // references too.
    virtual void addRef() const { ++m_references; }
    virtual void release() const
    {
        // The last release destroys the object, so nothing may touch it afterwards. Each release
        // must match an earlier addRef, or the unsigned count wraps below zero.
        if (--m_references == 0) delete this;
    }
    OdUInt32 numRefs() const { return m_references; }

    static OdRxClass* desc();
    // Gives the class of the actual object, even through a base pointer. A class without
    // OD_RX_CLASS reports that of its nearest ancestor that has it.
    virtual OdRxClass* isA() const { return desc(); }
    bool isKindOf(const OdRxClass* base) const;

protected:
    mutable OdUInt32 m_references = 0;
};

// Holds one reference. Taking an object of a base class checks its class and raises eNotThatKindOfClass.
template <class T> class OdSmartPtr {
public:
    OdSmartPtr() = default;
    OdSmartPtr(std::nullptr_t) {}
    // The class check comes before the count is raised, so a failed conversion leaves the object's
    // count as it was.
    template <class U> OdSmartPtr(U* object) : m_object(checked(object))
    {
        if (m_object) m_object->addRef();
    }
    // Goes through the raw pointer, so it adds a reference and applies the same class check as
    // above.
    template <class U> OdSmartPtr(const OdSmartPtr<U>& other) : OdSmartPtr(other.get()) {}
    // Needed beside the template, because a template never serves as copy constructor.
    OdSmartPtr(const OdSmartPtr& other) : OdSmartPtr(other.m_object) {}
    // Takes over the reference without touching the count and leaves the source null.
    OdSmartPtr(OdSmartPtr&& other) noexcept : m_object(std::exchange(other.m_object, nullptr)) {}
    // The parameter already holds its own reference. After the swap it carries the old object and
    // releases it on return, which also makes self-assignment harmless.
    OdSmartPtr& operator=(OdSmartPtr other) noexcept
    {
        std::swap(m_object, other.m_object);
        return *this;
    }
    ~OdSmartPtr()
    {
        if (m_object) m_object->release();
    }

    T* get() const { return m_object; }
    T* operator->() const { return m_object; }
    T& operator*() const { return *m_object; }
    explicit operator bool() const { return m_object != nullptr; }

private:
    template <class U> static T* checked(U* object)
    {
        // Conversions to a base class are settled at compile time and cost no check. From
        // OdRxObject to OdRxModule the class is checked at run time; null passes.
        if constexpr (!std::is_convertible_v<U*, T*>) {
            if (object && !object->isKindOf(T::desc())) throw OdError_NotThatKindOfClass();
        }
        return static_cast<T*>(object);
    }

    T* m_object = nullptr;
};

using OdRxObjectPtr = OdSmartPtr<OdRxObject>;

// An object whose first reference belongs to the scope or the object that declares it.
template <class T> class OdRxObjectImpl : public T {
public:
    template <class... Arguments>
    explicit OdRxObjectImpl(Arguments&&... arguments) : T(std::forward<Arguments>(arguments)...)
    {
        // Smart pointers then move the count between 1 and higher values, so balanced references
        // never bring it to 0 and release() does not delete an object that was not made with new.
        this->m_references = 1;
    }
};

// An object that does not count its references at all.
template <class T> class OdStaticRxObject : public T {
public:
    using T::T;
    // Suits descriptions with static storage, which must not be deleted however many pointers come
    // and go.
    void addRef() const override {}
    void release() const override {}
};

// Describes one class at run time: its names, its parent and a way to make an instance. The parent
// links form a chain up to OdRxObject, which the kind checks follow.
class OdRxClass : public OdRxObject {
public:
    using Factory = OdRxObject* (*)();

    OdRxClass(OdString name, OdString dxfName, const OdRxClass* parent, Factory factory)
        : m_name(std::move(name)), m_dxfName(std::move(dxfName)), m_parent(parent), m_factory(factory)
    {
    }

    const OdString& name() const { return m_name; }
    const OdString& dxfName() const { return m_dxfName; }
    bool isDerivedFrom(const OdRxClass* base) const
    {
        // Starts at the class itself, so a class counts as derived from itself. A null base is
        // never matched and gives false.
        const OdRxClass* ancestor = this;
        while (ancestor && ancestor != base) ancestor = ancestor->m_parent;
        return ancestor != nullptr;
    }
    // Null for an abstract class.
    virtual OdRxObjectPtr create() const { return m_factory ? m_factory() : nullptr; }

protected:
    OdString m_name;
    OdString m_dxfName;

private:
    const OdRxClass* m_parent;
    // Returns an object without references; create() puts it in a smart pointer, which takes the
    // first one.
    Factory m_factory;
};

inline bool OdRxObject::isKindOf(const OdRxClass* base) const
{
    // Defined here because it needs the complete OdRxClass.
    return isA()->isDerivedFrom(base);
}

// The description of a class of the program. It stands in the class dictionary for as long as it lives.
class OdRxRegisteredClass : public OdStaticRxObject<OdRxClass> {
public:
    OdRxRegisteredClass(OdString name, OdString dxfName, const OdRxClass* parent, Factory factory);
    ~OdRxRegisteredClass() override;

    template <class T> static OdRxObject* make()
    {
        // Keeps this usable as a factory for abstract classes and those without a public default
        // constructor: for them the new expression is dropped and null is returned.
        if constexpr (std::is_default_constructible_v<T>) return new T;
        return nullptr;
    }
};

// Lists the registered classes in order of registration. It holds plain pointers and owns none of
// the descriptions.
class OdRxClassDictionary {
public:
    // Compares names exactly, case included, and returns the first match, or null when there is
    // none.
    OdRxClass* getAt(const OdString& name) const;
    auto begin() const { return m_classes.begin(); }
    auto end() const { return m_classes.end(); }

private:
    // Registration and removal go through this class alone; others can look up and iterate.
    friend class OdRxRegisteredClass;
    OdArray<OdRxClass*> m_classes;
};

// A function rather than a global object, so that classes registered during static initialisation
// find the dictionary constructed, whatever the order of the source files.
OdRxClassDictionary* odrxClassDictionary();

// Gives a class its description. OD_RX_DEFINE belongs in one source file.
// NOLINTBEGIN(bugprone-macro-parentheses): the arguments are types
#define OD_RX_CLASS(Class, Parent)                                                                                     \
private:                                                                                                               \
    static OdRxRegisteredClass s_class;                                                                                \
                                                                                                                       \
public:                                                                                                                \
    using Base = Parent;                                                                                               \
    static OdRxClass* desc()                                                                                           \
    {                                                                                                                  \
        return &s_class;                                                                                               \
    }                                                                                                                  \
    OdRxClass* isA() const override                                                                                    \
    {                                                                                                                  \
        return desc();                                                                                                 \
    }                                                                                                                  \
    /* Null for an object of another class. */                                                                         \
    static OdSmartPtr<Class> cast(OdRxObject* object)                                                                  \
    {                                                                                                                  \
        return object && object->isKindOf(desc()) ? static_cast<Class*>(object) : nullptr;                             \
    }                                                                                                                  \
    template <class Self = Class> static OdSmartPtr<Self> createObject()                                               \
    {                                                                                                                  \
        return new Self;                                                                                               \
    }

// The parent's address is only stored, so the parent's own description need not be constructed
// yet. The empty wide literal in front makes the joined name wide.
#define OD_RX_DEFINE(Class, dxfName)                                                                                   \
    OdRxRegisteredClass Class::s_class(L"" #Class, L"" dxfName, Base::desc(), &OdRxRegisteredClass::make<Class>)
// NOLINTEND(bugprone-macro-parentheses)

class OdRxModule : public OdRxObject {
    OD_RX_CLASS(OdRxModule, OdRxObject)
};

// Hands out the modules that are built into the library; nothing is ever loaded from disk.
class OdRxDynamicLinker {
public:
    // An unknown module gives null when silent, and raises an error otherwise.
    OdSmartPtr<OdRxModule> loadModule(const OdString& name, bool silent) const;
};

const OdRxDynamicLinker* odrxDynamicLinker();
