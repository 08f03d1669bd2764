// Parsers of the resource formats the window system reads (see
// ResourceFormats.h). All of them read through one bounds-checked reader, so
// no length or offset in a damaged resource can lead outside its buffer.
#include "platform/loader/ResourceFormats.h"

#include "platform/loader/ResourceBytes.h"
#include "platform/loader/WinBase.h"

#include <algorithm>
#include <iterator>
#include <string>

namespace {

// The two constants fill the first DWORD of an extended dialog template, version in the low word
// and signature in the high one, so it reads 0xFFFF0001. A classic template has its style there
// instead.
const WORD DIALOGEX_VERSION = 1;
const WORD DIALOGEX_SIGNATURE = 0xFFFF;
const WORD ORDINAL_MARK = 0xFFFF;
const DWORD FIXEDFILEINFO_SIGNATURE = 0xFEEF04BD;
// Thirteen DWORDs. ReadFixedFileInfo takes the first eleven and leaves the last two, the file
// date, unread.
const size_t FIXEDFILEINFO_SIZE = 52;
// A damaged menu cannot make the parser recurse without end.
const int MAX_MENU_DEPTH = 32;

// Reads one field after another, each checked by ByteReader. A failed read
// yields 0 and leaves the reader failed, so callers check once per record.
class Reader {
public:
    Reader(const BYTE* data, size_t size) : m_bytes(data, size) {}

    bool Ok() const { return m_ok; }
    size_t Pos() const { return m_pos; }

    // At() checks nothing itself, so Have() must come first.
    BYTE Byte() {
        if (!Have(1))
            return 0;
        return *m_bytes.At(m_pos++);
    }
    // A failed read does not move the position, and once m_ok is false no later read touches the
    // bytes.
    WORD Word() {
        WORD v = 0;
        if (!m_ok || !m_bytes.Word(m_pos, v))
            return Fail();
        m_pos += 2;
        return v;
    }
    short Short() { return static_cast<short>(Word()); }
    DWORD Dword() {
        DWORD v = 0;
        if (!m_ok || !m_bytes.Dword(m_pos, v))
            return Fail();
        m_pos += 4;
        return v;
    }
    void Skip(size_t n) {
        if (Have(n))
            m_pos += n;
    }
    // Records start on DWORD boundaries counted from the start of the resource.
    void AlignDword() { Skip((4 - m_pos % 4) % 4); }

    // A NUL-terminated UTF-16 string.
    std::wstring String() {
        // A string that runs off the end stops the loop, because the failed Word() clears m_ok.
        // The result is then empty rather than the part read so far.
        std::u16string units;
        for (WORD c = Word(); m_ok && c != 0; c = Word())
            units.push_back(static_cast<char16_t>(c));
        return m_ok ? Widen(units) : std::wstring();
    }
    // `count` UTF-16 units, not terminated.
    std::wstring Units(size_t count) {
        // The whole length is checked before anything is reserved, so a damaged count cannot ask
        // for a large allocation. Any NULs among the units are kept.
        if (!Have(count * 2))
            return std::wstring();
        std::u16string units;
        units.reserve(count);
        for (size_t i = 0; i < count; ++i)
            units.push_back(static_cast<char16_t>(Word()));
        return Widen(units);
    }
    // A string, or 0xFFFF and a number.
    struct NameOrOrdinal {
        bool isOrdinal = false;
        WORD ordinal = 0;
        std::wstring name;
    };
    NameOrOrdinal NameOrOrd() {
        NameOrOrdinal out;
        WORD first = 0;
        // This looks at the first word without consuming it, since for a name it is already the
        // first character. An absent field is a single 0 word, which String() consumes as an empty
        // name. At the end of the data String() is what marks the reader failed.
        if (m_ok && m_bytes.Word(m_pos, first) && first == ORDINAL_MARK) {
            Word();
            out.isOrdinal = true;
            out.ordinal = Word();
        } else {
            out.name = String();
        }
        return out;
    }

private:
    bool Have(size_t n) {
        if (m_ok && m_bytes.Has(m_pos, n))
            return true;
        m_ok = false;
        return false;
    }
    WORD Fail() {
        m_ok = false;
        return 0;
    }

    // Surrogate pairs become one character; a lone surrogate is kept as it is.
    static std::wstring Widen(const std::u16string& units) {
        std::wstring out;
        out.reserve(units.size());
        for (size_t i = 0; i < units.size(); ++i) {
            char32_t c = units[i];
            if (c >= 0xD800 && c < 0xDC00 && i + 1 < units.size() && units[i + 1] >= 0xDC00 &&
                units[i + 1] < 0xE000) {
                // For example 0xD83D 0xDE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. The
                // second unit is used up here, hence the extra step of i.
                c = 0x10000 + ((c - 0xD800) << 10) + (units[i + 1] - 0xDC00);
                ++i;
            }
            out.push_back(static_cast<wchar_t>(c));
        }
        return out;
    }

    ByteReader m_bytes;
    size_t m_pos = 0;
    // Goes from true to false and never back, so one Ok() after a run of reads vouches for all of
    // them.
    bool m_ok = true;
};

// Writes ordinal 101 as "#101", the form that ResId::From turns back into the ordinal.
std::wstring OrdinalName(WORD ordinal) {
    return L"#" + std::to_wstring(ordinal);
}

std::wstring NameText(const Reader::NameOrOrdinal& n) {
    return n.isOrdinal ? OrdinalName(n.ordinal) : n.name;
}

// The predefined control classes, by the atoms templates may name them with.
std::wstring ControlClassName(const Reader::NameOrOrdinal& n) {
    if (!n.isOrdinal)
        return n.name;
    static const wchar_t* const names[] = {L"Button",  L"Edit",      L"Static",
                                           L"ListBox", L"ScrollBar", L"ComboBox"};
    // Atoms 0x80 to 0x85 index the table in order: 0x82 is names[2], "Static". The next one, 0x86,
    // has no entry and becomes "#134".
    if (n.ordinal >= 0x80 && n.ordinal < 0x80 + std::size(names))
        return names[n.ordinal - 0x80];
    return OrdinalName(n.ordinal);
}

// Reads one control from the reader that has already read the template's header. Sharing it
// matters: the position, and with it the DWORD alignment, counts from the start of the resource.
bool ReadDialogItem(Reader& r, bool extended, DialogItem& item) {
    r.AlignDword();
    if (extended) {
        r.Dword(); // help context id
        // The two styles come in opposite order in the two template kinds.
        item.exStyle = r.Dword();
        item.style = r.Dword();
    } else {
        item.style = r.Dword();
        item.exStyle = r.Dword();
    }
    item.x = r.Short();
    item.y = r.Short();
    item.cx = r.Short();
    item.cy = r.Short();
    // The extended form stores the id as a DWORD and only its low word is kept, so 0xFFFFFFFF
    // becomes 0xFFFF.
    item.id = extended ? static_cast<WORD>(r.Dword()) : r.Word();
    item.className = ControlClassName(r.NameOrOrd());
    item.text = NameText(r.NameOrOrd());
    WORD extra = r.Word();
    for (WORD i = 0; i < extra && r.Ok(); ++i)
        item.creationData.push_back(r.Byte());
    return r.Ok();
}

// Reads one level of the menu, up to and including the item flagged MF_END, and calls itself for
// each popup's items. A level therefore has at least one item. The top level is depth 0, so a
// popup nested to depth 33 fails the whole menu.
bool ReadMenuItems(Reader& r, int depth, std::vector<MenuItem>& out) {
    if (depth > MAX_MENU_DEPTH)
        return false;
    for (;;) {
        MenuItem item;
        WORD flags = r.Word();
        item.flags = flags & ~MF_END;
        if (flags & MF_POPUP) {
            // A popup has no id word: its text follows the flags at once, and its own items follow
            // the text.
            item.text = r.String();
            if (!r.Ok() || !ReadMenuItems(r, depth + 1, item.items))
                return false;
        } else {
            item.id = r.Word();
            item.text = r.String();
        }
        if (!r.Ok())
            return false;
        out.push_back(std::move(item));
        // Tested on the flags as read, since item.flags has lost the bit, and only after a popup's
        // items are in: its MF_END ends the level it stands on, while its submenu has an end mark
        // of its own.
        if (flags & MF_END)
            return true;
    }
}

// One node of a version block: a length covering the node and its children,
// the length of its value, whether the value is text, and its key.
struct VersionNode {
    size_t end = 0;
    std::wstring key;
    bool text = false;
    size_t valueStart = 0;
    size_t valueLength = 0; // in UTF-16 units for text, in bytes otherwise
    size_t childrenStart = 0;
};

size_t AlignDword(size_t offset) {
    return (offset + 3) & ~size_t(3);
}

// The node at `start`, which must lie within the parent's end `limit`.
bool ReadVersionNode(const BYTE* data, size_t start, size_t limit, VersionNode& node) {
    // Six bytes hold the three WORDs every node opens with. Comparing start with limit first keeps
    // the subtraction from wrapping.
    if (start > limit || limit - start < 6)
        return false;
    Reader r(data + start, limit - start);
    WORD length = r.Word();
    node.valueLength = r.Word();
    WORD type = r.Word();
    // A length of at least 6 keeps `length - 6` below from wrapping and guarantees that a walk
    // over siblings moves forward.
    if (length < 6 || length > limit - start || type > 1)
        return false;
    node.end = start + length;
    node.text = type == 1;
    // This reader ends with the node, so a key without its NUL fails instead of running on into
    // the next node.
    Reader keyReader(data + start + 6, length - 6);
    node.key = keyReader.String();
    if (!keyReader.Ok())
        return false;
    // For the root, "VS_VERSION_INFO" and its NUL take 32 bytes after the 6 of the header, so the
    // value starts at 38 rounded up to 40.
    node.valueStart = AlignDword(start + 6 + keyReader.Pos());
    size_t valueBytes = node.text ? node.valueLength * 2 : node.valueLength;
    if (node.valueStart >= node.end) {
        // A node with neither value nor children may end before the padding.
        node.valueStart = node.end;
        node.childrenStart = node.end;
        // No room is left for a value. A text node may still claim a length and is read as empty;
        // a binary one that claims bytes is damaged.
        return node.text || valueBytes == 0;
    }
    if (!node.text && valueBytes > node.end - node.valueStart)
        return false;
    // A text length may overshoot the node, as when it was given in bytes and doubled above, so
    // the start of the children is held to the node's end.
    node.childrenStart = std::min(AlignDword(node.valueStart + valueBytes), node.end);
    return true;
}

// Calls `visit` for each child of `parent`; false when a child is damaged or
// `visit` says so.
template <class Visit>
bool ForEachVersionChild(const BYTE* data, const VersionNode& parent, Visit visit) {
    size_t pos = parent.childrenStart;
    while (pos < parent.end) {
        VersionNode child;
        if (!ReadVersionNode(data, pos, parent.end, child) || !visit(child))
            return false;
        // The last child's padding may reach past the parent's end or be missing; either way the
        // loop simply stops.
        pos = AlignDword(child.end);
    }
    return true;
}

// A text value: up to its length in units, within the node, up to its NUL.
// Compilers disagree on whether the length counts the NUL (or is in bytes).
std::wstring VersionText(const BYTE* data, const VersionNode& node) {
    // "1.0" with its NUL fills 8 bytes. A length of 4 units gives 8; a length of 8, meant as
    // bytes, gives 16 and is cut to the 8 left in the node. Both yield "1.0".
    size_t bytes = std::min(node.valueLength * 2, node.end - node.valueStart);
    Reader r(data + node.valueStart, bytes);
    std::wstring units = r.Units(bytes / 2);
    return units.substr(0, units.find(L'\0'));
}

bool ReadStringFileInfo(const BYTE* data, const VersionNode& info, VersionInfo& out) {
    return ForEachVersionChild(data, info, [&](const VersionNode& table) {
        // Tables with the same key share one map, and a string key that occurs again replaces the
        // earlier value.
        std::map<std::wstring, std::wstring>& strings = out.strings[table.key];
        return ForEachVersionChild(data, table, [&](const VersionNode& value) {
            strings[value.key] = VersionText(data, value);
            return true;
        });
    });
}

bool ReadVarFileInfo(const BYTE* data, const VersionNode& info, VersionInfo& out) {
    return ForEachVersionChild(data, info, [&](const VersionNode& var) {
        if (var.key != L"Translation")
            return true;
        if (var.text)
            return false;
        Reader r(data + var.valueStart, var.valueLength);
        // Each translation is one DWORD, so a value of 8 bytes gives two; a remainder shorter than
        // 4 bytes is ignored.
        for (size_t i = 0; i < var.valueLength / 4; ++i)
            out.translations.push_back(r.Dword());
        return r.Ok();
    });
}

bool ReadFixedFileInfo(const BYTE* data, const VersionNode& root, VersionInfo& out) {
    // A version block may lack the fixed part; its fields in `out` then stay as they were.
    if (root.valueLength == 0)
        return true;
    if (root.text || root.valueLength != FIXEDFILEINFO_SIZE)
        return false;
    Reader r(data + root.valueStart, root.valueLength);
    if (r.Dword() != FIXEDFILEINFO_SIGNATURE)
        return false;
    r.Dword(); // structure version
    out.fileVersionMS = r.Dword();
    out.fileVersionLS = r.Dword();
    out.productVersionMS = r.Dword();
    out.productVersionLS = r.Dword();
    out.flagsMask = r.Dword();
    out.flags = r.Dword();
    out.os = r.Dword();
    out.type = r.Dword();
    out.subtype = r.Dword();
    return r.Ok();
}

} // namespace

// Reads the header, the optional font and then the controls with one reader. The result is built
// in a local and moved to `out` at the end, so a damaged template leaves `out` untouched.
bool ParseDialogTemplate(const BYTE* data, size_t size, DialogTemplate& out) {
    Reader r(data, size);
    DialogTemplate t;
    DWORD first = r.Dword();
    bool extended = LOWORD(first) == DIALOGEX_VERSION && HIWORD(first) == DIALOGEX_SIGNATURE;
    if (extended) {
        r.Dword(); // help context id
        t.exStyle = r.Dword();
        t.style = r.Dword();
    } else {
        t.style = first;
        t.exStyle = r.Dword();
    }
    WORD count = r.Word();
    t.x = r.Short();
    t.y = r.Short();
    t.cx = r.Short();
    t.cy = r.Short();
    t.menu = NameText(r.NameOrOrd());
    t.className = NameText(r.NameOrOrd());
    t.caption = r.String();
    // The font fields exist only with this style bit. Reading them without it would consume the
    // first control's bytes.
    if (t.style & DS_SETFONT) {
        t.pointSize = r.Word();
        if (extended) {
            t.weight = r.Word();
            t.italic = r.Byte() != 0;
            t.charSet = r.Byte();
        }
        t.faceName = r.String();
    }
    if (!r.Ok())
        return false;
    for (WORD i = 0; i < count; ++i) {
        DialogItem item;
        if (!ReadDialogItem(r, extended, item))
            return false;
        t.items.push_back(std::move(item));
    }
    out = std::move(t);
    return true;
}

bool ParseMenu(const BYTE* data, size_t size, std::vector<MenuItem>& out) {
    Reader r(data, size);
    WORD version = r.Word();
    WORD offset = r.Word();
    // The second header word gives the number of bytes between the header and the first item.
    r.Skip(offset);
    std::vector<MenuItem> items;
    if (!r.Ok() || version != 0 || !ReadMenuItems(r, 0, items))
        return false;
    out = std::move(items);
    return true;
}

bool ParseStringBlock(const BYTE* data, size_t size, std::array<std::wstring, 16>& out) {
    Reader r(data, size);
    std::array<std::wstring, 16> strings;
    // Each string is a length and that many units without a NUL; an unused slot is a length of 0.
    // String id n is in block n / 16 + 1 at slot n % 16, so id 37 is slot 5 of block 3.
    for (std::wstring& s : strings)
        s = r.Units(r.Word());
    if (!r.Ok())
        return false;
    out = std::move(strings);
    return true;
}

bool ParseToolbar(const BYTE* data, size_t size, ToolbarResource& out) {
    Reader r(data, size);
    ToolbarResource t;
    t.version = r.Word();
    t.width = r.Word();
    t.height = r.Word();
    WORD count = r.Word();
    // Checking Ok() in the loop ends it at the first missing word, however large a damaged count
    // is.
    for (WORD i = 0; i < count && r.Ok(); ++i)
        t.commands.push_back(r.Word());
    if (!r.Ok())
        return false;
    out = std::move(t);
    return true;
}

// The table carries no count: entries of 8 bytes follow one another until one has FEND set.
bool ParseAcceleratorTable(const BYTE* data, size_t size, std::vector<ACCEL>& out) {
    Reader r(data, size);
    std::vector<ACCEL> table;
    bool last = false;
    while (!last && r.Ok()) {
        WORD flags = r.Word();
        ACCEL a;
        a.fVirt = static_cast<BYTE>(flags & ~FEND);
        a.key = r.Word();
        a.cmd = r.Word();
        // Padding that fills the entry up to 8 bytes.
        r.Word();
        last = (flags & FEND) != 0;
        table.push_back(a);
    }
    // The entry with FEND must also be the last in the resource: three entries need exactly 24
    // bytes. An empty resource fails on its first read.
    if (!r.Ok() || r.Pos() != size)
        return false;
    out = std::move(table);
    return true;
}

bool ParseMenuBar(const BYTE* data, size_t size, MenuBarResource& out) {
    Reader r(data, size);
    MenuBarResource bar;
    bar.menu = r.Word();
    WORD count = r.Word();
    // Seven words, 14 bytes, per button after a header of 4, so two buttons take 32 bytes.
    for (WORD i = 0; i < count && r.Ok(); ++i) {
        MenuBarButton b;
        b.image = r.Word();
        b.command = r.Word();
        b.state = r.Word();
        b.style = r.Word();
        b.label = r.Word();
        b.reserved = r.Word();
        b.popup = r.Word();
        bar.buttons.push_back(b);
    }
    if (!r.Ok())
        return false;
    out = std::move(bar);
    return true;
}

bool ParseVersionInfo(const BYTE* data, size_t size, VersionInfo& out) {
    VersionNode root;
    // The null check is needed here because ReadVersionNode does arithmetic on the pointer before
    // any ByteReader sees it.
    if (!data || !ReadVersionNode(data, 0, size, root) || root.key != L"VS_VERSION_INFO")
        return false;
    VersionInfo info;
    if (!ReadFixedFileInfo(data, root, info))
        return false;
    bool ok = ForEachVersionChild(data, root, [&](const VersionNode& child) {
        if (child.key == L"StringFileInfo")
            return ReadStringFileInfo(data, child, info);
        if (child.key == L"VarFileInfo")
            return ReadVarFileInfo(data, child, info);
        // Children with other keys are skipped, while a damaged one makes the whole resource
        // unreadable.
        return true;
    });
    if (!ok)
        return false;
    out = std::move(info);
    return true;
}

bool ParseIconGroup(const BYTE* data, size_t size, std::vector<IconGroupEntry>& out) {
    Reader r(data, size);
    WORD reserved = r.Word();
    WORD type = r.Word();
    WORD count = r.Word();
    // Type 1 marks icons; a cursor group, type 2, has the same header but is refused.
    if (!r.Ok() || reserved != 0 || type != 1)
        return false;
    std::vector<IconGroupEntry> entries;
    for (WORD i = 0; i < count && r.Ok(); ++i) {
        IconGroupEntry e;
        // In this format a width or height of 0 stands for 256; it is passed on as 0.
        e.width = r.Byte();
        e.height = r.Byte();
        e.colorCount = r.Byte();
        r.Byte(); // reserved
        e.planes = r.Word();
        e.bitCount = r.Word();
        e.bytes = r.Dword();
        // The id of the RT_ICON resource that holds this image's bits; the group itself only
        // describes them.
        e.id = r.Word();
        entries.push_back(e);
    }
    if (!r.Ok())
        return false;
    out = std::move(entries);
    return true;
}
