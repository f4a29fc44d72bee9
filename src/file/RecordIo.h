// The two directions of a record's layout. A layout is written once, as a template that takes either:
//
//     template <class Io> void Transfer(Io io, LayerRecordData& layer)
//     {
//         const bool named = io.Announce(layer.name);
//         io(layer.flags, layer.color);
//         if (named) io.Name(layer.name);
//     }
//
// No step needs checking: reading past the end raises CVdDamagedFile, and writing what the reader would not take
// raises CVdSaveError.
#pragma once

#include "file/Conversions.h"
#include "file/FileContext.h"

#include <limits>

// What goes to the file as its image in memory. A bool has no width of its own there.
template <class T>
concept PlainValue = std::is_trivially_copyable_v<T> && !std::is_pointer_v<T> && !std::is_same_v<T, bool>;

// The operations that are the same in both directions.
template <class Io> class CVdRecordIo {
public:
    explicit CVdRecordIo(COdVdDatabase& file) : m_file(&file) {}

    int Version() const { return m_file->Version(); }

    // A value that is written as given and not looked at when read.
    template <PlainValue T> void Fixed(T value) { Self()(value); }

    // A value that is stored in another width.
    template <class Stored, class T> void As(T& value)
    {
        auto stored = static_cast<Stored>(value);
        Self()(stored);
        if constexpr (Io::kReading) value = static_cast<T>(stored);
    }

    // The 32-bit word that says whether a string follows later.
    bool Announce(const std::string& text)
    {
        bool present = !text.empty();
        As<OdUInt32>(present);
        return present;
    }

    // The index of a layer or a linetype: 16 bits before version 14, read back with their sign. A layer index that
    // does not fit becomes 0, which layer "0" keeps whatever else claims it (the low bits could be another layer's).
    // A linetype index always fits: the linetype's own record has only 16 bits for it in every version.
    void Index(OdInt32& index)
    {
        if (Version() >= kFirstVersionWithWideIndexes) return Self()(index);
        using Narrow = std::numeric_limits<OdInt16>;
        OdInt32 stored = index >= Narrow::min() && index <= Narrow::max() ? index : 0;
        As<OdInt16>(stored);
        if constexpr (Io::kReading) index = stored;
    }

    // A property of a drawing object, straight from its getter or to its setter; in its own type unless another is
    // named.
    template <class Stored = void, class Object, class Getter, class Setter>
    void Field(Object& object, Getter getter, Setter setter)
    {
        using Own = std::decay_t<decltype(std::invoke(getter, object))>;
        std::conditional_t<std::is_void_v<Stored>, Own, Stored> stored{};
        if constexpr (!Io::kReading) Gather()(stored, object, getter, setter);
        Self()(stored);
        if constexpr (Io::kReading) Apply()(stored, object, getter, setter);
    }

    // The same for an angle, which is stored in degrees.
    template <class Object, class Getter, class Setter> void Angle(Object& object, Getter getter, Setter setter)
    {
        double degrees = 0;
        if constexpr (!Io::kReading) Gather().Angle(degrees, object, getter, setter);
        Self()(degrees);
        if constexpr (Io::kReading) Apply().Angle(degrees, object, getter, setter);
    }

protected:
    COdVdDatabase* m_file;

private:
    Io& Self() { return static_cast<Io&>(*this); }
};

class CVdRecordReader : public CVdRecordIo<CVdRecordReader> {
public:
    static constexpr bool kReading = true;
    using CVdRecordIo::CVdRecordIo;

    template <PlainValue... T> void operator()(T&... values) { (m_file->fileRead(&values, sizeof values), ...); }
    template <PlainValue T> T Read()
    {
        T value{};
        (*this)(value);
        return value;
    }

    void Reserved(OdUInt64 size) { m_file->fileSkip(size); }
    void Text(std::string& text) { m_file->fileReadString(text, false); }
    // 1 to 255 bytes. A name of another length is stepped over, and comes back empty.
    void Name(std::string& name) { m_file->fileReadString(name, true); }

    // The number of the elements that follow later.
    template <class Stored> Stored Count(std::size_t /*size*/) { return Read<Stored>(); }

    // Makes room for elements, once it is certain that the file can hold so many. A negative count stands for none.
    template <class List> void Resize(List& list, OdInt64 count, std::size_t leastBytesEach)
    {
        const auto size = static_cast<std::size_t>(std::max<OdInt64>(count, 0));
        m_file->fileExpect(size * leastBytesEach);
        list.resize(size);
    }

    template <class List> void Array(List& list, OdInt64 count)
    {
        static_assert(PlainValue<typename List::value_type>);
        Resize(list, count, sizeof(typename List::value_type));
        if (!list.empty()) m_file->fileRead(list.data(), list.size() * sizeof(typename List::value_type));
    }
};

class CVdRecordWriter : public CVdRecordIo<CVdRecordWriter> {
public:
    static constexpr bool kReading = false;
    using CVdRecordIo::CVdRecordIo;

    template <PlainValue... T> void operator()(const T&... values) { (m_file->fileWrite(&values, sizeof values), ...); }

    void Reserved(OdUInt64 size)
    {
        for (; size > 0; --size) (*this)(OdUInt8{0});
    }
    void Text(std::string_view text) { m_file->fileWriteString(text); }
    void Name(std::string_view name)
    {
        if (name.empty()) throw CVdSaveError{eInvalidInput};
        if (name.size() > kMaxNameSize) throw CVdSaveError{eStringTooLong};
        Text(name);
    }

    template <class Stored> static Stored Narrow(std::size_t count)
    {
        if (count > static_cast<std::size_t>(std::numeric_limits<Stored>::max())) throw CVdSaveError{eOutOfRange};
        return static_cast<Stored>(count);
    }
    template <class Stored> Stored Count(std::size_t size)
    {
        const auto count = Narrow<Stored>(size);
        (*this)(count);
        return count;
    }

    template <class List> void Resize(const List& /*list*/, OdInt64 /*count*/, std::size_t /*leastBytesEach*/) {}

    template <class List> void Array(const List& list, OdInt64 /*count*/) { Bytes(list); }
    template <class List> void Bytes(const List& list)
    {
        static_assert(PlainValue<typename List::value_type>);
        if (!list.empty()) m_file->fileWrite(list.data(), list.size() * sizeof(typename List::value_type));
    }

    // A 32-bit count, then the records. The action writes them and says how many it has written.
    template <class Action> OdUInt32 Counted(Action writeRecords)
    {
        const OdInt64 position = m_file->fileTell();
        (*this)(OdUInt32{0});
        const auto count = Narrow<OdUInt32>(writeRecords());
        m_file->filePatch(position, count);
        return count;
    }
};
