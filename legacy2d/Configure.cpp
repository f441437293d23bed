/*
 * Reads a sectioned text into an ordered list of sections and values, answers typed lookups on it
 * and writes it back as text. Load first has the text cut into trimmed content lines with their
 * comments attached, then turns each into a section, a single value, a list or a table. Everything
 * is stored through AddSection and AddValue, which refuse duplicates, so names stay unique and the
 * searches can stop at the first match. Getters and setters check the stored type as well as the
 * name, and a mismatch counts as not found.
 */
#include "legacy2d/Configure.h"

#include <string_view>

namespace legacy2d {

namespace {
// Line breaks are absent because CutLines has already cut the text at them.
bool IsWhite(char c) {
    return c == ' ' || c == '\t' || c == '\v' || c == '\f';
}

std::string Trim(std::string_view s) {
    size_t a = 0, b = s.size();
    while (a < b && IsWhite(s[a])) ++a;
    while (b > a && IsWhite(s[b - 1])) --b;
    return std::string(s.substr(a, b - a));
}

// One line that has content. The content is never empty, which lets the parser look at its first
// character without a check.
struct Line {
    int number = 0;  // 1-based, as an editor counts them
    std::string content;
    std::string comment1;
    std::string comment2;
};

// The content lines with the comment above and the comment on each.
std::vector<Line> CutLines(const std::string& data) {
    std::vector<Line> out;
    std::string pending;
    int number = 0;
    size_t start = 0;
    // The bound includes the size itself, so a last line without a line break is handled like the
    // others; the start then moves to size + 1 and the loop ends.
    while (start <= data.size()) {
        size_t end = data.find_first_of("\r\n", start);
        if (end == std::string::npos) end = data.size();
        std::string_view raw(data.data() + start, end - start);
        // A CR LF pair ends one line.
        if (end < data.size() && data[end] == '\r' && end + 1 < data.size() && data[end + 1] == '\n') ++end;
        start = end + 1;
        // Blank and comment lines are counted too, before they are skipped, so that the numbers in
        // error messages match the text.
        ++number;
        if (raw.empty()) continue;
        std::string content, comment;
        // The first "#" ends the content and cannot be escaped, so no key or value read here holds
        // one. "a = 1 # x # y" gives the content "a = 1" and the comment "x # y".
        if (const size_t hash = raw.find('#'); hash != std::string_view::npos) {
            content = Trim(raw.substr(0, hash));
            comment = Trim(raw.substr(hash + 1));
        } else {
            content = Trim(raw);
        }
        if (content.empty()) {
            // The comment waits for the next content line, across blank lines too. A second
            // comment line replaces the first, so the one nearest to the entry is kept.
            if (!comment.empty()) pending = comment;
            continue;
        }
        out.push_back({number, std::move(content), std::move(pending), std::move(comment)});
        // A moved-from string has no guaranteed content, so it is emptied before the next line
        // uses it.
        pending.clear();
    }
    return out;
}

// A name of at least one character is needed: "[]" is no section. The name is not trimmed, so "[ a
// ]" keeps its blanks.
bool IsSectionLine(const std::string& c) {
    return c.size() > 2 && c.front() == '[' && c.back() == ']';
}
// "()" is too short and stays a single value, while "( )" is a list without tokens.
bool IsList(const std::string& v) {
    return v.size() > 2 && v.front() == '(' && v.back() == ')';
}
}  // namespace

// A token is stored only when a blank or the end follows at least one character, so runs of blanks
// add nothing: "a  b" with two blanks gives "a" and "b".
std::vector<std::string> Configure::Tokens(const std::string& line) {
    std::vector<std::string> out;
    std::string cur;
    for (char c : line) {
        if (c == ' ' || c == '\t') {
            if (!cur.empty()) out.push_back(std::move(cur));
            cur.clear();
        } else {
            cur += c;
        }
    }
    if (!cur.empty()) out.push_back(std::move(cur));
    return out;
}

// Adds to what is already held and does not clear it first. A section met again goes on filling
// the existing one, and for a repeated key the first value stays, because the refusals of
// AddSection and AddValue are ignored here.
bool Configure::Load(const std::string& data) {
    m_error.clear();
    const std::vector<Line> lines = CutLines(data);
    std::string current;
    for (size_t i = 0; i < lines.size(); ++i) {
        const Line& l = lines[i];
        // Tested before the search for "=", so a line such as "[a=b]" is a section.
        if (IsSectionLine(l.content)) {
            current = l.content.substr(1, l.content.size() - 2);
            AddSection(current, l.comment1, l.comment2);
            continue;
        }
        // The first "=" divides the line, so a value may hold more of them: "a = b = c" is the key
        // "a" with the value "b = c". A line without any is skipped.
        const size_t eq = l.content.find('=');
        if (eq == std::string::npos) continue;
        Value v;
        v.key = Trim(std::string_view(l.content).substr(0, eq));
        const std::string value = Trim(std::string_view(l.content).substr(eq + 1));
        v.comment1 = l.comment1;
        v.comment2 = l.comment2;
        if (value == "(") {
            v.type = ValueType::Array2;
            size_t j = i + 1;
            // Rows run up to a line that starts with ")". If the closing line is forgotten and
            // another entry follows, that entry is taken for a row and refused with its line
            // number.
            for (; j < lines.size() && lines[j].content.front() != ')'; ++j) {
                const std::string& row = lines[j].content;
                if (row.size() < 3 || row.front() != '(' || row.back() != ')') {
                    m_error = "line " + std::to_string(lines[j].number) + ": table row \"" + row +
                              "\" of \"" + v.key + "\" is not written as (tokens)";
                    // The table has not been stored yet, so none of its rows remain after the
                    // failure.
                    return false;
                }
                v.val_array2.push_back(Tokens(row.substr(1, row.size() - 2)));
            }
            // The loop's own step then moves past the closing line: for a table opened at index 4
            // with two rows, j stops at 7 and reading goes on at 8.
            i = j;  // the closing line, or past the end for a table left open
        } else if (IsList(value)) {
            v.type = ValueType::Array;
            v.val_array = Tokens(value.substr(1, value.size() - 2));
        } else {
            v.val_single = value;
        }
        // An entry ahead of the first section header has no section to go to, and AddValue drops
        // it unless one with an empty name was added by a call.
        AddValue(current, std::move(v));
    }
    return true;
}

// Sections and values are written in the order they were added, in the layout that Load reads.
std::string Configure::Save() const {
    std::string out;
    // The tab before "#" is trimmed off again on reading, so it does not become part of the value.
    auto trailing = [&](const std::string& c) {
        if (c.size() >= 2) out += "\t#" + c;
    };
    for (const Section& s : m_configure) {
        if (!s.comment1.empty()) out += "#" + s.comment1 + "\n";
        out += "[" + s.section + "]";
        trailing(s.comment2);
        out += "\n";
        for (const Value& v : s.values) {
            if (!v.comment1.empty()) out += "#" + v.comment1 + "\n";
            switch (v.type) {
                case ValueType::Single:
                    out += v.key + " = " + v.val_single;
                    trailing(v.comment2);
                    out += "\n";
                    break;
                case ValueType::Array: {
                    out += v.key + " = (";
                    for (size_t i = 0; i < v.val_array.size(); ++i) out += (i ? " " : "") + v.val_array[i];
                    out += ")";
                    trailing(v.comment2);
                    out += "\n";
                    break;
                }
                case ValueType::Array2:
                    out += v.key + " = (";
                    // The table's comment goes on the opening line because that is where Load
                    // takes it from; it does not keep a comment on the closing line.
                    if (!v.comment2.empty()) out += "\t#" + v.comment2;
                    out += "\n";
                    for (const auto& row : v.val_array2) {
                        // "()" would not read back as a row: a row needs more than two characters.
                        if (row.empty()) {
                            out += "\t( )\n";
                            continue;
                        }
                        out += "\t(";
                        for (size_t i = 0; i < row.size(); ++i) out += (i ? " " : "") + row[i];
                        out += ")\n";
                    }
                    out += ")\n";
                    break;
            }
        }
        // Blank lines only space the sections out; CutLines skips them.
        out += "\n\n";
    }
    return out;
}

// The pointer leads into the vector, so adding a section may invalidate it. The same holds for
// FindValue's result once a value is added.
Configure::Section* Configure::FindSection(const std::string& section) {
    for (Section& s : m_configure)
        if (s.section == section) return &s;
    return nullptr;
}

Configure::Value* Configure::FindValue(const std::string& section, const std::string& key) {
    Section* s = FindSection(section);
    if (!s) return nullptr;
    for (Value& v : s->values)
        if (v.key == key) return &v;
    return nullptr;
}

// The cast lets one search serve both forms; the search changes nothing, and the result is const
// again for the caller.
const Configure::Section* Configure::GetSection(const std::string& section) const {
    return const_cast<Configure*>(this)->FindSection(section);
}

const Configure::Value* Configure::GetValue(const std::string& section, const std::string& key) const {
    return const_cast<Configure*>(this)->FindValue(section, key);
}

// When the name is taken, the existing section keeps its comments and values, and the new comments
// are dropped.
bool Configure::AddSection(const std::string& section, const std::string& comment1,
                           const std::string& comment2) {
    if (FindSection(section)) return false;
    m_configure.push_back({section, comment1, comment2, {}});
    return true;
}

// The key must be new in the section whatever its type, so a list cannot be added beside a single
// value of the same name.
bool Configure::AddValue(const std::string& section, Value v) {
    Section* s = FindSection(section);
    if (!s || FindValue(section, v.key)) return false;
    s->values.push_back(std::move(v));
    return true;
}

bool Configure::AddValueSingle(const std::string& section, const std::string& key, const std::string& value,
                               const std::string& comment1, const std::string& comment2) {
    Value v;
    v.key = key;
    v.val_single = value;
    v.comment1 = comment1;
    v.comment2 = comment2;
    return AddValue(section, std::move(v));
}

// The line holds bare tokens without parentheses: "(a b)" would be stored as "(a" and "b)".
bool Configure::AddValueArray(const std::string& section, const std::string& key, const std::string& line,
                              const std::string& comment1, const std::string& comment2) {
    Value v;
    v.key = key;
    v.type = ValueType::Array;
    v.val_array = Tokens(line);
    v.comment1 = comment1;
    v.comment2 = comment2;
    return AddValue(section, std::move(v));
}

bool Configure::AddValueArray2(const std::string& section, const std::string& key,
                               const std::vector<std::string>& lines, const std::string& comment1,
                               const std::string& comment2) {
    Value v;
    v.key = key;
    v.type = ValueType::Array2;
    // Each string becomes one row. An empty string gives an empty row, which Save writes as "( )".
    for (const auto& l : lines) v.val_array2.push_back(Tokens(l));
    v.comment1 = comment1;
    v.comment2 = comment2;
    return AddValue(section, std::move(v));
}

// An empty value is still a value: "key =" gives an empty string, and only a missing key or
// another type gives nullopt.
std::optional<std::string> Configure::GetSingle(const std::string& section, const std::string& key) const {
    const Value* v = GetValue(section, key);
    if (!v || v->type != ValueType::Single) return std::nullopt;
    return v->val_single;
}

// -1 stands for a missing key or another type, so that 0 can mean a list without tokens.
int Configure::CountArray(const std::string& section, const std::string& key) const {
    const Value* v = GetValue(section, key);
    return v && v->type == ValueType::Array ? int(v->val_array.size()) : -1;
}

std::optional<std::string> Configure::GetArray(const std::string& section, const std::string& key,
                                               int i) const {
    const Value* v = GetValue(section, key);
    // The sign is checked before the conversion to size_t, which would turn a negative index into
    // a huge one.
    if (!v || v->type != ValueType::Array || i < 0 || i >= int(v->val_array.size())) return std::nullopt;
    return v->val_array[size_t(i)];
}

int Configure::CountArray2(const std::string& section, const std::string& key) const {
    const Value* v = GetValue(section, key);
    return v && v->type == ValueType::Array2 ? int(v->val_array2.size()) : -1;
}

// Rows may differ in length, so the tokens are counted for one row at a time.
int Configure::CountArray2(const std::string& section, const std::string& key, int i) const {
    const Value* v = GetValue(section, key);
    if (!v || v->type != ValueType::Array2 || i < 0 || i >= int(v->val_array2.size())) return -1;
    return int(v->val_array2[size_t(i)].size());
}

std::optional<std::string> Configure::GetArray2(const std::string& section, const std::string& key, int i,
                                                int j) const {
    const Value* v = GetValue(section, key);
    if (!v || v->type != ValueType::Array2 || i < 0 || i >= int(v->val_array2.size())) return std::nullopt;
    const auto& row = v->val_array2[size_t(i)];
    if (j < 0 || j >= int(row.size())) return std::nullopt;
    return row[size_t(j)];
}

// Changes only a value that exists with this type and never creates one; its place and comments
// stay as they were.
bool Configure::SetSingle(const std::string& section, const std::string& key, const std::string& value) {
    Value* v = FindValue(section, key);
    if (!v || v->type != ValueType::Single) return false;
    v->val_single = value;
    return true;
}

bool Configure::SetArray(const std::string& section, const std::string& key, const std::string& line) {
    Value* v = FindValue(section, key);
    if (!v || v->type != ValueType::Array) return false;
    v->val_array = Tokens(line);
    return true;
}

// The old rows are cleared because the new ones are appended one by one. The type check comes
// first, so a refused call leaves the table untouched.
bool Configure::SetArray2(const std::string& section, const std::string& key,
                          const std::vector<std::string>& lines) {
    Value* v = FindValue(section, key);
    if (!v || v->type != ValueType::Array2) return false;
    v->val_array2.clear();
    for (const auto& l : lines) v->val_array2.push_back(Tokens(l));
    return true;
}

}  // namespace legacy2d
