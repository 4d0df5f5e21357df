#include "platform/html/HtmlDocument.h"

#include "platform/html/ControlCharacters.h"
#include "platform/html/ParseArena.h"
#include "platform/html/RenderedText.h"

#include <QVarLengthArray>

#include <gumbo.h>

#include <cstring>
#include <utility>

using namespace Qt::StringLiterals;

namespace veltro {

namespace {

bool isElement(const GumboNode* node)
{
    // gumbo gives <template> a node type of its own; for the DOM it is an element like any other.
    return node->type == GUMBO_NODE_ELEMENT || node->type == GUMBO_NODE_TEMPLATE;
}

// The tag name as written in the page, for tags gumbo has no enum for ("<My-Tag x=1>" -> "My-Tag").
GumboStringPiece originalTagName(const GumboElement& element)
{
    GumboStringPiece name = element.original_tag;
    // Elements the parser made up have no source text (gumbo asserts on anything but a tag).
    if (name.length == 0 || name.data[0] != '<')
        return kGumboEmptyString;
    gumbo_tag_from_original_text(&name);
    return name;
}

bool equalsIgnoringAsciiCase(const GumboStringPiece& name, QByteArrayView lowerTag)
{
    if (name.length != size_t(lowerTag.size()))
        return false;
    for (size_t i = 0; i < name.length; ++i) {
        char c = name.data[i];
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
        if (c != lowerTag[qsizetype(i)])
            return false;
    }
    return true;
}

} // namespace

QString HtmlElement::tagName() const
{
    if (!m_node || !isElement(m_node))
        return {};
    const GumboElement& element = m_node->v.element;
    if (element.tag != GUMBO_TAG_UNKNOWN)
        return QString::fromLatin1(gumbo_normalized_tagname(element.tag));
    const GumboStringPiece name = originalTagName(element);
    return QString::fromUtf8(name.data, qsizetype(name.length)).toLower();
}

QList<HtmlElement> HtmlElement::children() const
{
    QList<HtmlElement> result;
    if (!m_node || !isElement(m_node))
        return result;
    const GumboVector& children = m_node->v.element.children;
    // An upper bound: counting first would visit every child twice.
    result.reserve(children.length);
    for (unsigned i = 0; i < children.length; ++i) {
        const auto* child = static_cast<const GumboNode*>(children.data[i]);
        if (isElement(child)) {
            result.append(HtmlElement(child, m_controlsProtected));
            // A row's cells are read next (innerText). gumbo's nodes lie scattered on the heap:
            // asking for their child lists now lets those waits overlap.
            if (child->v.element.children.length != 0)
                __builtin_prefetch(child->v.element.children.data);
        }
    }
    return result;
}

int HtmlElement::childElementCount() const
{
    if (!m_node || !isElement(m_node))
        return 0;
    const GumboVector& children = m_node->v.element.children;
    int count = 0;
    for (unsigned i = 0; i < children.length; ++i)
        count += isElement(static_cast<const GumboNode*>(children.data[i])) ? 1 : 0;
    return count;
}

HtmlElement HtmlElement::parentElement() const
{
    if (!m_node || !m_node->parent || !isElement(m_node->parent))
        return {};
    return HtmlElement(m_node->parent, m_controlsProtected);
}

QString HtmlElement::attribute(QStringView name) const
{
    if (!m_node || !isElement(m_node))
        return {};
    const QByteArray wanted = name.toUtf8();
    const GumboAttribute* found = gumbo_get_attribute(&m_node->v.element.attributes, wanted.constData());
    if (!found)
        return {};
    // Never null, so that an empty value still tells the attribute is there.
    QString value = QString::fromUtf8(found->value, qsizetype(std::strlen(found->value)));
    if (value.isNull())
        value = u""_s;
    if (m_controlsProtected)
        restoreControlCharacters(value);
    return value;
}

QString HtmlElement::innerText() const
{
    if (!m_node)
        return {};
    QString text = renderedText(m_node);
    if (m_controlsProtected)
        restoreControlCharacters(text);
    return text;
}

HtmlDocument::HtmlDocument() = default;
HtmlDocument::~HtmlDocument() = default;

HtmlDocument::HtmlDocument(HtmlDocument&& other) noexcept
    : m_source(std::move(other.m_source)), m_controlsProtected(std::exchange(other.m_controlsProtected, false)),
      m_arena(std::move(other.m_arena)), m_output(std::exchange(other.m_output, nullptr))
{}

HtmlDocument& HtmlDocument::operator=(HtmlDocument&& other) noexcept
{
    m_output = std::exchange(other.m_output, nullptr);
    m_arena = std::move(other.m_arena);
    m_source = std::move(other.m_source);
    m_controlsProtected = std::exchange(other.m_controlsProtected, false);
    return *this;
}

HtmlDocument HtmlDocument::parse(QByteArray utf8, MarkupLimits limits)
{
    HtmlDocument document;
    // An empty page still gives the html/head/body skeleton, as a browser's does.
    document.m_source = std::move(utf8);
    limitMarkup(document.m_source, limits);
    document.m_controlsProtected = protectControlCharacters(document.m_source);
    document.m_arena = std::make_unique<ParseArena>();
    GumboOptions options = kGumboDefaultOptions;
    options.allocator = &ParseArena::allocate;
    options.deallocator = &ParseArena::release;
    options.userdata = document.m_arena.get();
    // Nobody reads the parse errors, and a broken page has one every few bytes.
    options.max_errors = 0;
    document.m_output =
        gumbo_parse_with_options(&options, document.m_source.constData(), size_t(document.m_source.size()));
    document.m_arena->trim();
    return document;
}

HtmlElement HtmlDocument::documentElement() const
{
    return m_output ? HtmlElement(m_output->root, m_controlsProtected) : HtmlElement();
}

QList<HtmlElement> HtmlDocument::elementsByTagName(QStringView tag) const
{
    QList<HtmlElement> result;
    if (!m_output || tag.isEmpty())
        return result;
    const QByteArray lowerTag = tag.toString().toLower().toUtf8();
    const GumboTag wanted = gumbo_tagn_enum(lowerTag.constData(), unsigned(lowerTag.size()));

    // Depth-first in document order with an explicit stack: a page of deeply nested tags
    // must not run the call stack out.
    QVarLengthArray<const GumboNode*, 64> stack;
    stack.append(m_output->document);
    while (!stack.isEmpty()) {
        const GumboNode* node = stack.last();
        stack.removeLast();
        if (isElement(node)) {
            const GumboElement& element = node->v.element;
            const bool matches =
                wanted != GUMBO_TAG_UNKNOWN
                    ? element.tag == wanted
                    : element.tag == GUMBO_TAG_UNKNOWN && equalsIgnoringAsciiCase(originalTagName(element), lowerTag);
            if (matches)
                result.append(HtmlElement(node, m_controlsProtected));
            // Like getElementsByTagName, which does not look into a template's contents.
            if (node->type == GUMBO_NODE_TEMPLATE)
                continue;
        } else if (node->type != GUMBO_NODE_DOCUMENT) {
            continue;
        }
        const GumboVector& children =
            node->type == GUMBO_NODE_DOCUMENT ? node->v.document.children : node->v.element.children;
        for (unsigned i = children.length; i > 0; --i) {
            const auto* child = static_cast<const GumboNode*>(children.data[i - 1]);
            if (isElement(child))
                stack.append(child);
        }
    }
    return result;
}

} // namespace veltro
