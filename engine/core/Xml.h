#pragma once
// XML text read into a small element tree (pugixml underneath), in the two ways data files are
// read: a forward walk of every element in document order, each with its attributes in document
// order (closing tags play no part), and a tree walk from the root: child elements, attributes and
// text by name.
//
// Comments, processing instructions and white-space-only text are dropped when parsing; other
// text stays as text nodes. Handles (XmlElement, XmlAttribute) point into their XmlDocument and
// are valid while it lives.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace pugi {
struct xml_node_struct;
struct xml_attribute_struct;
}  // namespace pugi

namespace engine {

class XmlAttribute {
public:
    XmlAttribute() = default;
    explicit XmlAttribute(pugi::xml_attribute_struct* a) : a_(a) {}
    explicit operator bool() const { return a_ != nullptr; }
    std::string_view name() const;
    std::string_view value() const;

private:
    pugi::xml_attribute_struct* a_ = nullptr;
};

class XmlElement;

// A child node of an element: an element, or text (plain or CDATA).
class XmlNode {
public:
    enum class Kind { Element, Text, Other };
    XmlNode() = default;
    explicit XmlNode(pugi::xml_node_struct* n) : n_(n) {}
    Kind kind() const;
    bool isElement() const { return kind() == Kind::Element; }
    XmlElement AsElement() const;   // null unless an element
    std::string_view text() const;  // the text of a text node

private:
    pugi::xml_node_struct* n_ = nullptr;
};

class XmlElement {
public:
    XmlElement() = default;
    explicit XmlElement(pugi::xml_node_struct* n) : n_(n) {}
    explicit operator bool() const { return n_ != nullptr; }
    std::string_view name() const;

    // The attribute's text; "" when the element has no such attribute.
    std::string_view Attribute(std::string_view name) const;
    bool HasAttribute(std::string_view name) const;
    // In document order.
    std::vector<XmlAttribute> attributes() const;
    size_t attributeCount() const;

    // The first child element of that name; null when there is none.
    XmlElement Child(std::string_view name) const;
    // Child elements in document order.
    std::vector<XmlElement> Children() const;
    // Every child node in document order, elements and text alike.
    std::vector<XmlNode> ChildNodes() const;
    // All text inside the element, its descendants' included, in document order.
    std::string Text() const;

    bool operator==(const XmlElement& o) const { return n_ == o.n_; }

private:
    pugi::xml_node_struct* n_ = nullptr;
};

class XmlDocument {
public:
    XmlDocument();
    ~XmlDocument();
    XmlDocument(XmlDocument&&) noexcept;
    XmlDocument& operator=(XmlDocument&&) noexcept;

    // Parses a text; sourceName names it in the error ("config/Game.xml"). False for malformed XML
    // or a text without a root element, with error() telling where: "config/Game.xml: line 3,
    // column 14 (offset 52): start-end tags mismatch".
    bool Parse(std::string_view text, std::string_view sourceName = "XML text");
    const std::string& error() const { return error_; }

    // The document element; null before a successful parse.
    XmlElement root() const;
    // Every element (the root first) in document order of its start tag.
    void ForEachElement(const std::function<void(const XmlElement&)>& visit) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    std::string error_;
};

}  // namespace engine
