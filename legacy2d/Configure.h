#pragma once
// A sectioned text of keys and values: "[section]", "key = value", "key = (a b c)" and tables
//     key = (
//         (a b c)
//     )
// "#" starts a comment to the end of the line; a comment line belongs to the next entry or
// section, a comment after content to that line, and both are written back by Save.
#include <optional>
#include <string>
#include <vector>

namespace legacy2d {

class Configure {
public:
    enum class ValueType { Single = 0, Array = 1, Array2 = 2 };

    struct Value {
        std::string key;
        ValueType type = ValueType::Single;
        std::string val_single;
        std::vector<std::string> val_array;
        std::vector<std::vector<std::string>> val_array2;
        std::string comment1;
        std::string comment2;
    };

    struct Section {
        std::string section;
        std::string comment1;
        std::string comment2;
        std::vector<Value> values;
    };

    // Adds the content of the text; false at once for a malformed table row (what was read
    // before it stays, and LastError says which line).
    bool Load(const std::string& data);
    std::string Save() const;
    // "line N: ..." for the last Load that returned false; empty otherwise.
    const std::string& LastError() const { return m_error; }

    const Section* GetSection(const std::string& section) const;
    const Value* GetValue(const std::string& section, const std::string& key) const;

    bool AddSection(const std::string& section, const std::string& comment1 = {},
                    const std::string& comment2 = {});
    bool AddValueSingle(const std::string& section, const std::string& key, const std::string& value,
                        const std::string& comment1 = {}, const std::string& comment2 = {});
    bool AddValueArray(const std::string& section, const std::string& key, const std::string& line,
                       const std::string& comment1 = {}, const std::string& comment2 = {});
    bool AddValueArray2(const std::string& section, const std::string& key,
                        const std::vector<std::string>& lines, const std::string& comment1 = {},
                        const std::string& comment2 = {});

    std::optional<std::string> GetSingle(const std::string& section, const std::string& key) const;
    int CountArray(const std::string& section, const std::string& key) const;
    std::optional<std::string> GetArray(const std::string& section, const std::string& key, int i) const;
    int CountArray2(const std::string& section, const std::string& key) const;
    int CountArray2(const std::string& section, const std::string& key, int i) const;
    std::optional<std::string> GetArray2(const std::string& section, const std::string& key, int i,
                                         int j) const;

    bool SetSingle(const std::string& section, const std::string& key, const std::string& value);
    bool SetArray(const std::string& section, const std::string& key, const std::string& line);
    bool SetArray2(const std::string& section, const std::string& key, const std::vector<std::string>& lines);

    // Tabs count as spaces; no token is empty.
    static std::vector<std::string> Tokens(const std::string& line);

    const std::vector<Section>& sections() const { return m_configure; }

private:
    Section* FindSection(const std::string& section);
    Value* FindValue(const std::string& section, const std::string& key);
    bool AddValue(const std::string& section, Value v);

    std::vector<Section> m_configure;
    std::string m_error;
};

}  // namespace legacy2d
