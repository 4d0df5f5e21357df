#pragma once

#include <QByteArray>

namespace veltro {

// What a server said about the version of a page it sent (its "ETag" and "Last-Modified"), as it
// said it, so that a later request can ask for the page only when it has changed since.
struct HttpValidators
{
    QByteArray etag;
    QByteArray lastModified;

    bool isEmpty() const { return etag.isEmpty() && lastModified.isEmpty(); }
    friend bool operator==(const HttpValidators&, const HttpValidators&) = default;
};

} // namespace veltro
