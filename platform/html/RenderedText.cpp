/*
 * Turns a parsed Gumbo element into the text a browser would show for it. renderedText first has
 * rootStyle walk up the ancestors, since they decide whether the element is rendered at all and
 * what white-space handling it inherits. An element that is not rendered gets its plain
 * textContent, and a lone text child is handled directly. Everything else goes through collect,
 * which walks down with a stack of Frames and feeds a TextCollector. Each Frame carries what its
 * children need: the position reached, the rules for text, and what came just before.
 */
#include "platform/html/RenderedText.h"

#include "platform/html/TextRules.h"

#include <QVarLengthArray>

#include <gumbo.h>

#include <cstdint>
#include <cstring>

// The rendered text collection steps of the HTML Standard's innerText, run against the browsers'
// default style sheet as Chromium applies it. Neither style sheets nor inline style attributes of
// the page are applied: a chart page's own CSS would need a whole style engine, and the text its
// cells give does not depend on it. Where the standard leaves room, Chromium's output is followed
// (tools/check-rendered-text compares the case table with a headless Chromium).

namespace veltro {

namespace {

using namespace renderedtext;

// Gumbo keeps the children of documents and elements in different union members, so the node type
// must be tested first. A text node has no children and must not be passed.
const GumboVector& childrenOf(const GumboNode* node)
{
    return node->type == GUMBO_NODE_DOCUMENT ? node->v.document.children : node->v.element.children;
}

const GumboNode* childAt(const GumboVector& children, unsigned index)
{
    // GumboVector holds untyped pointers and checks no bounds: the index must be below its length.
    return static_cast<const GumboNode*>(children.data[index]);
}

bool isElement(const GumboNode* node)
{
    // Gumbo gives <template> a node type of its own, though it fills the same v.element member.
    return node->type == GUMBO_NODE_ELEMENT || node->type == GUMBO_NODE_TEMPLATE;
}

bool isText(const GumboNode* node)
{
    // White space alone and CDATA have their own node types, but all three keep their characters
    // in v.text.
    return node->type == GUMBO_NODE_TEXT || node->type == GUMBO_NODE_WHITESPACE || node->type == GUMBO_NODE_CDATA;
}

// The one child of a closed <details> that is rendered: its first <summary>.
const GumboNode* openPartOfClosedDetails(const GumboNode* details)
{
    const GumboVector& children = details->v.element.children;
    for (unsigned i = 0; i < children.length; ++i) {
        if (isHtml(childAt(children, i), GUMBO_TAG_SUMMARY))
            return childAt(children, i);
    }
    // With no <summary>, collect matches no child against the null pointer, so a closed <details>
    // gives no text.
    return nullptr;
}

bool isClosedDetails(const GumboNode* node)
{
    // Only the presence of the attribute counts: open="false" is open too.
    return attribute(node->v.element, "open") == nullptr;
}

bool isOptionLike(const GumboNode* node)
{
    return isHtml(node, GUMBO_TAG_OPTION) || isHtml(node, GUMBO_TAG_OPTGROUP);
}

bool hasRenderedSiblingAfter(const GumboNode* node, Display wanted)
{
    const GumboNode* parent = node->parent;
    if (!parent)
        return false;
    const GumboVector& siblings = childrenOf(parent);
    // Starts behind the node itself. For the children <td>, white space, <td>, the first cell at
    // index 0 passes over index 1 and finds the cell at index 2.
    for (size_t i = node->index_within_parent + 1; i < siblings.length; ++i) {
        const GumboNode* sibling = childAt(siblings, unsigned(i));
        if (sibling->type == GUMBO_NODE_ELEMENT && displayOf(sibling) == wanted)
            return true;
    }
    return false;
}

bool isLastCell(const GumboNode* cell)
{
    return !hasRenderedSiblingAfter(cell, Display::Cell);
}

// Rows count in document order across the table's sections, as Chromium counts them.
bool isLastRow(const GumboNode* row)
{
    if (hasRenderedSiblingAfter(row, Display::Row))
        return false;
    // A row that does not stand in a table section has only its siblings to compare with.
    const GumboNode* section = row->parent;
    if (!section || section->type != GUMBO_NODE_ELEMENT || displayOf(section) != Display::TableSection ||
        !section->parent)
        return true;
    const GumboVector& sections = childrenOf(section->parent);
    for (size_t i = section->index_within_parent + 1; i < sections.length; ++i) {
        const GumboNode* next = childAt(sections, unsigned(i));
        if (next->type != GUMBO_NODE_ELEMENT || displayOf(next) != Display::TableSection)
            continue;
        // A later section counts only if it holds a row. With one row in <thead>, an empty <tbody>
        // and one row in <tfoot>, the <thead> row is not the last, and the <tfoot> row is.
        const GumboVector& rows = next->v.element.children;
        for (unsigned r = 0; r < rows.length; ++r) {
            if (childAt(rows, r)->type == GUMBO_NODE_ELEMENT && displayOf(childAt(rows, r)) == Display::Row)
                return false;
        }
    }
    return true;
}

// An element whose children are being collected.
struct Frame
{
    const GumboNode* node = nullptr;
    // Index of the child to visit next, so that the walk resumes behind a child once that child's
    // own frame is done.
    unsigned next = 0;
    // What the last child that counted was; decides whether a text of spaces only is rendered.
    Previous previous = Previous::Nothing;
    Display display = Display::Inline;
    bool preformatted = false;
    bool textRendered = true;
    bool optionsOnly = false;
    // Set for a closed <details>: of its children only this one is rendered.
    bool onlyOneChild = false;
    const GumboNode* renderedChild = nullptr;
};

// A null parent means the root of the walk, whose inherited values renderedText fills in
// afterwards.
Frame frameFor(const GumboNode* node, Display display, const Frame* parent)
{
    Frame frame;
    frame.node = node;
    frame.display = display;
    frame.preformatted = isPreformatted(node, display, parent && parent->preformatted);
    switch (display) {
    case Display::Table:
    case Display::TableSection:
    case Display::Row:
    case Display::Select:
    case Display::Svg:
        // Text standing directly in these is dropped. This is not passed down: a cell in a row
        // starts again with textRendered true.
        frame.textRendered = false;
        break;
    case Display::SvgOther:
        // The one display that inherits the setting: false below Svg, true below SvgText, whose
        // frame keeps the default.
        frame.textRendered = parent && parent->textRendered;
        break;
    default:
        break;
    }
    frame.optionsOnly = display == Display::Select;
    if (display == Display::Details && isClosedDetails(node)) {
        frame.onlyOneChild = true;
        frame.renderedChild = openPartOfClosedDetails(node);
    }
    return frame;
}

// Only cells and rows need the search through what follows them; for other displays the answer is
// a constant.
bool isLast(const Frame& frame)
{
    switch (frame.display) {
    case Display::Cell:
        return isLastCell(frame.node);
    case Display::Row:
        return isLastRow(frame.node);
    default:
        return true;
    }
}

// The stack is explicit, so deeply nested markup does not use up the call stack.
void collect(TextCollector& out, const Frame& root)
{
    QVarLengthArray<Frame, 32> stack;
    stack.append(root);
    while (!stack.isEmpty()) {
        // The reference holds only until the stack changes; that is why the append below comes
        // last in the loop and the reference is fetched anew each round.
        Frame& frame = stack.last();
        const GumboVector& children = frame.node->v.element.children;
        if (frame.next == children.length) {
            // Copied because removeLast destroys the frame that is still needed for leaveElement.
            const Frame done = frame;
            stack.removeLast();
            // The root was never announced with beginChild, so it is not left either.
            if (!stack.isEmpty())
                leaveElement(out, done.display, isLast(done));
            continue;
        }
        const GumboNode* child = childAt(children, frame.next++);
        if (frame.onlyOneChild && child != frame.renderedChild)
            continue;
        if (isText(child)) {
            const char* text = child->v.text.text;
            const size_t length = std::strlen(text);
            // Skipped text leaves frame.previous as it was, so later spaces are judged as if it
            // were not there.
            if (!frame.textRendered || length == 0 ||
                (!frame.preformatted && isUnrenderedSpaceOnlyText(text, length, frame.display, frame.previous)))
                continue;
            out.text(text, length, frame.preformatted);
            frame.previous = previousAfterText(text, length);
            continue;
        }
        if (!isElement(child) || (frame.optionsOnly && !isOptionLike(child)))
            continue;
        const Display display = displayOf(child);
        // Also leaves frame.previous alone: a hidden element between two texts does not separate
        // them.
        if (display == Display::None)
            continue;
        frame.previous = previousAfterElement(display);
        // When beginChild returns false, the child's content is not visited and no leaveElement
        // follows, but the child still counts as the previous one.
        if (beginChild(out, display))
            stack.append(frameFor(child, display, &frame));
    }
}

// What the root of the walk takes from its ancestors, which frameFor cannot see.
struct RootStyle
{
    bool rendered = true;
    bool preformatted = false;
    bool textRendered = true;
};

// innerText of an element that is not rendered is its textContent; white-space: pre is inherited.
RootStyle rootStyle(const GumboNode* element, Display display)
{
    RootStyle style;
    const WhiteSpace ownWhiteSpace = whiteSpaceOf(element, display);
    style.preformatted = ownWhiteSpace == WhiteSpace::Preserve;
    // The nearest element that sets white space wins: once it is found, ancestors further out are
    // not asked. A <span> that inherits, inside one that preserves, is preformatted.
    bool whiteSpaceDecided = ownWhiteSpace != WhiteSpace::Inherit;
    style.rendered = display != Display::None;
    bool svgDecided = false;
    const GumboNode* child = element;
    // child trails ancestor by one step, so the <details> and select cases can tell through which
    // of their children the path leads. The walk ends at the first ancestor that hides the
    // element.
    for (const GumboNode* ancestor = element->parent;
         style.rendered && ancestor && ancestor->type != GUMBO_NODE_DOCUMENT;
         child = ancestor, ancestor = ancestor->parent) {
        const Display ancestorDisplay = displayOf(ancestor);
        if (!whiteSpaceDecided) {
            const WhiteSpace whiteSpace = whiteSpaceOf(ancestor, ancestorDisplay);
            style.preformatted = whiteSpace == WhiteSpace::Preserve;
            whiteSpaceDecided = whiteSpace != WhiteSpace::Inherit;
        }
        switch (ancestorDisplay) {
        case Display::None:
        case Display::Atomic:
            style.rendered = false;
            break;
        case Display::Details:
            style.rendered = !isClosedDetails(ancestor) || child == openPartOfClosedDetails(ancestor);
            break;
        case Display::Select:
            style.rendered = isOptionLike(child);
            break;
        case Display::Svg:
        case Display::SvgText:
            // Only the nearest of them counts: text is rendered inside an SVG <text> only.
            if (!svgDecided)
                style.textRendered = ancestorDisplay == Display::SvgText;
            svgDecided = true;
            break;
        default:
            break;
        }
    }
    return style;
}

// Passes each text as preformatted and announces no elements, so no breaks or tabs for blocks and
// cells come in.
QString textContent(const GumboNode* element)
{
    TextCollector out(64);
    QVarLengthArray<std::pair<const GumboNode*, unsigned>, 32> stack;
    stack.append({element, 0});
    while (!stack.isEmpty()) {
        // next refers into the stack and must be advanced before a child is appended, which may
        // move the storage.
        auto& [node, next] = stack.last();
        const GumboVector& children = node->v.element.children;
        if (next == children.length) {
            stack.removeLast();
            continue;
        }
        const GumboNode* child = childAt(children, next++);
        if (isText(child))
            out.text(child->v.text.text, std::strlen(child->v.text.text), true);
        else if (child->type == GUMBO_NODE_ELEMENT) // a template's content is not its text content
            stack.append({child, 0});
    }
    return out.take();
}

} // namespace

QString renderedText(const GumboNode* element)
{
    // A template's content is a document fragment of its own, not the element's children.
    if (!element || element->type != GUMBO_NODE_ELEMENT)
        return {};
    // The order of the tests matters: an Atomic element inside a hidden one gives its textContent,
    // while a rendered one gives the empty text.
    const Display display = displayOf(element);
    const RootStyle style = rootStyle(element, display);
    if (!style.rendered)
        return textContent(element);
    if (display == Display::Atomic)
        return {};

    Frame root = frameFor(element, display, nullptr);
    // Replaces the value frameFor worked out without a parent.
    root.preformatted = style.preformatted;
    // Restricted to SvgOther so that a table, row or select keeps the false that frameFor set.
    if (display == Display::SvgOther)
        root.textRendered = style.textRendered;

    const GumboVector& children = element->v.element.children;
    // The common chart cell: one text node and nothing else.
    if (children.length == 1 && isText(childAt(children, 0)) && !root.onlyOneChild) {
        const char* text = childAt(children, 0)->v.text.text;
        const size_t length = std::strlen(text);
        // The same tests as in collect, with nothing before the text; a cell holding only spaces
        // can end here.
        if (!root.textRendered ||
            (!root.preformatted && isUnrenderedSpaceOnlyText(text, length, root.display, Previous::Nothing)))
            return {};
        TextCollector out(qsizetype(length) * (root.preformatted ? 2 : 1));
        out.text(text, length, root.preformatted);
        return out.take();
    }
    TextCollector out(64);
    collect(out, root);
    return out.take();
}

} // namespace veltro
