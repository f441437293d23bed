#pragma once
// A bag of values of any kind under string keys. The typed getters also read text; a value of
// another kind than the getter expects throws std::bad_any_cast, text that does not read as the
// wanted type throws std::invalid_argument.
#include <any>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
}

namespace legacy2d {

class PropUtils {
public:
    // An empty std::any stands for no value (null).
    void SetProp(const std::string& key, std::any value);
    // Scene objects are kept as weak handles: a destroyed object reads as null.
    void SetProp(const std::string& key, engine::GameObject* obj);
    // The value, or an empty std::any when the key is absent.
    std::any GetObject(const std::string& key) const;
    void RemoveProp(const std::string& key);
    void RemoveProps(const std::vector<std::string>* keys);
    void Clear();

    bool GetBool(const std::string& key) const;
    float GetFloat(const std::string& key, float ret) const;
    int GetInt(const std::string& key, int ret) const;
    int64_t GetLong(const std::string& key, int64_t ret) const;
    std::string GetString(const std::string& key) const;
    engine::vec2 GetV2(const std::string& key) const;
    engine::vec3 GetV3(const std::string& key) const;
    // The scene object stored under the key while it exists, else null (also for other kinds).
    engine::GameObject* GetGameObject(const std::string& key) const;

    bool Has(const std::string& key) const { return m_Props.count(key) != 0; }
    size_t Count() const { return m_Props.size(); }

private:
    // The stored value, or null when the key is absent or holds no value.
    const std::any* Find(const std::string& key) const;

    std::unordered_map<std::string, std::any> m_Props;
};

}  // namespace legacy2d
