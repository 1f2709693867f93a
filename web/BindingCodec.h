// The layout of the values the page and the engine hand each other (binding-codec.js writes and
// reads the same): little-endian, a text or bytes as its size (4 bytes) and its bytes, a list as
// its count and its items, a record as its fields in their declared order.
#pragma once

#include "ReportTexts.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

class BindingReader
{
public:
    BindingReader(const char *data, std::size_t size) : rest(data, size) {}

    // A count of items or bytes; never more than the bytes left, so that a short buffer ends
    // the reading instead of reading past it.
    std::size_t Count() { return std::min<std::size_t>(Number<std::uint32_t>(), rest.size()); }
    std::string_view Bytes(std::size_t size)
    {
        const std::string_view bytes = rest.substr(0, size);
        rest.remove_prefix(bytes.size());
        return bytes;
    }

    template <class T> T Number()
    {
        T value{};
        std::memcpy(&value, rest.data(), std::min(sizeof value, rest.size()));
        rest.remove_prefix(std::min(sizeof value, rest.size()));
        return value;
    }

private:
    std::string_view rest;
};

class BindingWriter
{
public:
    void Count(std::size_t count) { Number(std::uint32_t(count)); }
    void Bytes(std::string_view bytes) { buffer.append(bytes); }
    template <class T> void Number(T value)
    {
        char bytes[sizeof value];
        std::memcpy(bytes, &value, sizeof value);
        buffer.append(bytes, sizeof value);
    }
    // The buffer for the page, which reads it and frees it.
    std::string *Release() { return new std::string(std::move(buffer)); }

private:
    std::string buffer;
};

inline void Read(BindingReader &in, std::string &value)
{
    value = in.Bytes(in.Count());
}
inline void Read(BindingReader &in, int &value)
{
    value = in.Number<std::int32_t>();
}
inline void Read(BindingReader &in, double &value)
{
    value = in.Number<double>();
}
inline void Read(BindingReader &in, bool &value)
{
    value = in.Number<std::uint8_t>() != 0;
}
inline void Read(BindingReader &in, std::size_t &value)
{
    value = in.Number<std::uint32_t>();
}
// Sixteen texts in their order; a missing one stays empty, one too many is left unread.
inline void Read(BindingReader &in, TReportTexts &value)
{
    const std::size_t count = in.Count();
    for (std::size_t index = 0; index < count; ++index) {
        std::string text;
        Read(in, text);
        if (index < value.Texts.size())
            value.Texts[index] = std::move(text);
    }
}

inline void Write(BindingWriter &out, std::string_view value)
{
    out.Count(value.size());
    out.Bytes(value);
}
inline void Write(BindingWriter &out, int value)
{
    out.Number(std::int32_t(value));
}
inline void Write(BindingWriter &out, double value)
{
    out.Number(value);
}
inline void Write(BindingWriter &out, bool value)
{
    out.Number(std::uint8_t(value ? 1 : 0));
}
inline void Write(BindingWriter &out, std::size_t value)
{
    out.Number(std::uint32_t(value));
}
inline void Write(BindingWriter &out, const TReportTexts &value)
{
    out.Count(value.Texts.size());
    for (const std::string &text : value.Texts)
        Write(out, text);
}
