#pragma once

#include "platform/html/MarkupLimits.h"

#include <QByteArray>
#include <QHashFunctions>
#include <QList>
#include <QString>
#include <QStringView>

#include <memory>

struct GumboInternalNode;
struct GumboInternalOutput;

namespace veltro {

class ParseArena;

// An element of a parsed document. A handle only: valid while its document lives.
class HtmlElement
{
public:
    HtmlElement() = default;

    bool isNull() const { return m_node == nullptr; }
    // Lower-case tag name ("tr", "td"); unknown tags keep their original name.
    QString tagName() const;
    // Direct child elements in document order (text and comments are not elements).
    QList<HtmlElement> children() const;
    int childElementCount() const;
    // The element that holds this one; null for the root.
    HtmlElement parentElement() const;
    // The value of the attribute (name in lower case) as the parser gives it, references
    // resolved; null when the element has none.
    QString attribute(QStringView name) const;
    // The rendered text in the sense of the browser's innerText, line breaks as CR LF.
    QString innerText() const;

    const GumboInternalNode* node() const { return m_node; }
    friend bool operator==(const HtmlElement&, const HtmlElement&) = default;
    friend size_t qHash(const HtmlElement& element, size_t seed = 0) noexcept
    {
        return ::qHash(static_cast<const void*>(element.m_node), seed);
    }

private:
    friend class HtmlDocument;
    HtmlElement(const GumboInternalNode* node, bool controlsProtected)
        : m_node(node), m_controlsProtected(controlsProtected)
    {}

    const GumboInternalNode* m_node = nullptr;
    bool m_controlsProtected = false; // see ControlCharacters.h
};

// A whole HTML5 page parsed into an element tree. gumbo reads UTF-8 only: decode the page
// first.
class HtmlDocument
{
public:
    HtmlDocument();
    ~HtmlDocument();
    HtmlDocument(HtmlDocument&&) noexcept;
    HtmlDocument& operator=(HtmlDocument&&) noexcept;
    HtmlDocument(const HtmlDocument&) = delete;
    HtmlDocument& operator=(const HtmlDocument&) = delete;

    // Tags beyond the limits are left out (see MarkupLimits.h); tests lift them.
    static HtmlDocument parse(QByteArray utf8, MarkupLimits limits = {});

    bool isNull() const { return m_output == nullptr; }
    HtmlElement documentElement() const;
    // Every element with this tag (case-insensitive) at any depth, in document order,
    // nested tables included.
    QList<HtmlElement> elementsByTagName(QStringView tag) const;

private:
    // gumbo's tree points into the page it parsed (the original tag names): the document keeps
    // its own copy, whatever happens to the caller's buffer.
    QByteArray m_source;
    bool m_controlsProtected = false;
    // Holds every node of m_output: the tree goes with it.
    std::unique_ptr<ParseArena> m_arena;
    const GumboInternalOutput* m_output = nullptr;
};

} // namespace veltro
