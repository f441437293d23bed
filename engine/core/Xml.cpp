/*
 * Loads XML text into a pugixml tree and reads it through light handles that hold just a raw node
 * or attribute pointer. Parse builds the tree and then applies checks of its own; root and
 * ForEachElement give results only once all of them have passed. A null handle answers with empty
 * values instead of failing, so a chain of Child calls needs no test at each step. Names and
 * values are views into the tree, so parsing again into the same document invalidates them along
 * with the handles.
 */
#include "engine/core/Xml.h"

#include <pugixml.hpp>

#include "engine/core/Str.h"

namespace engine {
namespace {

pugi::xml_node Node(pugi::xml_node_struct* n) {
    return pugi::xml_node(n);
}

// The node after n in document order inside top's subtree; null at its end. Loops, not recursion:
// a deeply nested file must not exhaust the stack.
pugi::xml_node NextInTree(pugi::xml_node n, const pugi::xml_node& top) {
    if (pugi::xml_node c = n.first_child()) return c;
    // Climbs until a node on the way up has a next sibling. Stopping at top keeps the walk inside
    // its subtree: in <r><a><b/></a><c/></r> with top a, the step after b climbs to a and ends
    // there instead of going on to c.
    while (n && n != top) {
        if (pugi::xml_node s = n.next_sibling()) return s;
        n = n.parent();
    }
    return {};
}

// Pieces are joined with nothing between them: <a>x<b>y</b>z</a> gives "xyz".
void AppendText(const pugi::xml_node& top, std::string& out) {
    for (pugi::xml_node c = top.first_child(); c; c = NextInTree(c, top))
        if (c.type() == pugi::node_pcdata || c.type() == pugi::node_cdata) out += c.value();
}

void Walk(const pugi::xml_node& top, const std::function<void(const XmlElement&)>& visit) {
    for (pugi::xml_node c = top.first_child(); c; c = NextInTree(c, top))
        if (c.type() == pugi::node_element) visit(XmlElement(c.internal_object()));
}

// Compares each attribute with the later ones of the same element and returns the first element
// that repeats a name. One side is made a string_view so that characters are compared, not
// pointers.
pugi::xml_node FindRepeatedAttribute(const pugi::xml_node& top) {
    for (pugi::xml_node n = top.first_child(); n; n = NextInTree(n, top))
        for (pugi::xml_attribute a = n.first_attribute(); a; a = a.next_attribute())
            for (pugi::xml_attribute b = a.next_attribute(); b; b = b.next_attribute())
                if (std::string_view(a.name()) == b.name()) return n;
    return {};
}

std::string Where(std::string_view text, ptrdiff_t offset) {
    if (offset < 0) return "unknown position";
    if (static_cast<size_t>(offset) > text.size()) offset = static_cast<ptrdiff_t>(text.size());
    int line = 1, column = 1;
    for (ptrdiff_t i = 0; i < offset; ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return Str("line ", line, ", column ", column, " (offset ", offset, ")");
}

}  // namespace

std::string_view XmlAttribute::name() const {
    return a_ ? pugi::xml_attribute(a_).name() : "";
}
std::string_view XmlAttribute::value() const {
    return a_ ? pugi::xml_attribute(a_).value() : "";
}

XmlNode::Kind XmlNode::kind() const {
    // A null handle has pugixml's null type and so falls to Other.
    switch (Node(n_).type()) {
        case pugi::node_element:
            return Kind::Element;
        case pugi::node_pcdata:
        case pugi::node_cdata:
            return Kind::Text;
        default:
            return Kind::Other;
    }
}

XmlElement XmlNode::AsElement() const {
    return isElement() ? XmlElement(n_) : XmlElement();
}

std::string_view XmlNode::text() const {
    return kind() == Kind::Text ? Node(n_).value() : "";
}

std::string_view XmlElement::name() const {
    return n_ ? Node(n_).name() : "";
}

std::string_view XmlElement::Attribute(std::string_view name) const {
    if (!n_) return "";
    // An attribute with an empty value gives the same result as a missing one; HasAttribute tells
    // them apart.
    for (pugi::xml_attribute a = Node(n_).first_attribute(); a; a = a.next_attribute())
        if (name == a.name()) return a.value();
    return "";
}

bool XmlElement::HasAttribute(std::string_view name) const {
    if (!n_) return false;
    for (pugi::xml_attribute a = Node(n_).first_attribute(); a; a = a.next_attribute())
        if (name == a.name()) return true;
    return false;
}

std::vector<XmlAttribute> XmlElement::attributes() const {
    std::vector<XmlAttribute> out;
    if (!n_) return out;
    for (pugi::xml_attribute a = Node(n_).first_attribute(); a; a = a.next_attribute())
        out.emplace_back(a.internal_object());
    return out;
}

size_t XmlElement::attributeCount() const {
    size_t n = 0;
    if (n_)
        for (pugi::xml_attribute a = Node(n_).first_attribute(); a; a = a.next_attribute()) ++n;
    return n;
}

XmlElement XmlElement::Child(std::string_view name) const {
    if (!n_) return {};
    // Looks at direct children only, not at deeper descendants.
    for (pugi::xml_node c = Node(n_).first_child(); c; c = c.next_sibling())
        if (c.type() == pugi::node_element && name == c.name()) return XmlElement(c.internal_object());
    return {};
}

std::vector<XmlElement> XmlElement::Children() const {
    std::vector<XmlElement> out;
    if (!n_) return out;
    for (pugi::xml_node c = Node(n_).first_child(); c; c = c.next_sibling())
        if (c.type() == pugi::node_element) out.emplace_back(c.internal_object());
    return out;
}

std::vector<XmlNode> XmlElement::ChildNodes() const {
    std::vector<XmlNode> out;
    if (!n_) return out;
    for (pugi::xml_node c = Node(n_).first_child(); c; c = c.next_sibling())
        out.emplace_back(c.internal_object());
    return out;
}

std::string XmlElement::Text() const {
    std::string out;
    if (n_) AppendText(Node(n_), out);
    return out;
}

struct XmlDocument::Impl {
    pugi::xml_document doc;
    bool parsed = false;
};

XmlDocument::XmlDocument() : impl_(std::make_unique<Impl>()) {}
// Defaulted here because unique_ptr needs the complete Impl to delete it, and the header only
// declares it.
XmlDocument::~XmlDocument() = default;
XmlDocument::XmlDocument(XmlDocument&&) noexcept = default;
XmlDocument& XmlDocument::operator=(XmlDocument&&) noexcept = default;

bool XmlDocument::Parse(std::string_view text, std::string_view sourceName) {
    // A moved-from document has no Impl; a new one lets it be used again.
    if (!impl_) impl_ = std::make_unique<Impl>();
    impl_->parsed = false;
    error_.clear();
    // The encoding is fixed to UTF-8 rather than guessed from the bytes. load_buffer works on its
    // own copy, so the caller's text need not outlive the call.
    const pugi::xml_parse_result r =
        impl_->doc.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8);
    if (!r) {
        error_ = Str(sourceName, ": ", Where(text, r.offset), ": ", r.description());
        impl_->doc.reset();
        return false;
    }
    // Only elements raise the count: for <a/><b/> it reaches 2 at b, and the error names b. The
    // first offence ends the parse.
    int roots = 0;
    for (pugi::xml_node c = impl_->doc.first_child(); c; c = c.next_sibling()) {
        if (c.type() == pugi::node_pcdata || c.type() == pugi::node_cdata) {
            error_ = Str(sourceName, ": ", Where(text, c.offset_debug()), ": text outside the root element");
        } else if (c.type() == pugi::node_element && ++roots == 2) {
            error_ = Str(sourceName, ": ", Where(text, c.offset_debug()), ": a second root element <",
                         c.name(), ">");
        }
        if (!error_.empty()) {
            impl_->doc.reset();
            return false;
        }
    }
    // pugixml accepts an attribute written twice; XML does not.
    if (pugi::xml_node twice = FindRepeatedAttribute(impl_->doc))
        error_ = Str(sourceName, ": ", Where(text, twice.offset_debug()), ": an attribute written twice in <",
                     twice.name(), ">");
    // The message above reads its name and offset from the tree, so the tree is dropped only after
    // it is built.
    if (!error_.empty()) {
        impl_->doc.reset();
        return false;
    }
    impl_->parsed = true;
    return true;
}

XmlElement XmlDocument::root() const {
    if (!impl_ || !impl_->parsed) return {};
    return XmlElement(impl_->doc.document_element().internal_object());
}

// The walk starts from the document node, which is not an element itself, so the root element is
// the first one visited.
void XmlDocument::ForEachElement(const std::function<void(const XmlElement&)>& visit) const {
    if (impl_ && impl_->parsed) Walk(impl_->doc, visit);
}

}  // namespace engine
