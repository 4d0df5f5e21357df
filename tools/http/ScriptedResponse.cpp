/*
 * Each factory starts from the struct's defaults (status 200, an answer, the whole body, then a
 * close) and changes just the fields that set its kind apart, so a caller can adjust the result
 * further before scripting it.
 */
#include "tools/http/ScriptedResponse.h"

#include <utility>

namespace veltro::http {

ScriptedResponse ScriptedResponse::ok(QByteArray body, QByteArray contentType)
{
    ScriptedResponse response;
    response.body = std::move(body);
    response.headers.append({"Content-Type", std::move(contentType)});
    return response;
}

// Unlike ok(), this adds no Content-Type header; a caller that needs one appends it.
ScriptedResponse ScriptedResponse::withStatus(int status, QByteArray body)
{
    ScriptedResponse response;
    response.status = status;
    response.body = std::move(body);
    return response;
}

ScriptedResponse ScriptedResponse::redirect(int status, QByteArray location)
{
    ScriptedResponse response;
    response.status = status;
    response.headers.append({"Location", std::move(location)});
    return response;
}

ScriptedResponse ScriptedResponse::silence()
{
    ScriptedResponse response;
    response.answer = false;
    return response;
}

ScriptedResponse ScriptedResponse::connectionReset()
{
    ScriptedResponse response;
    response.answer = false;
    response.resetConnection = true;
    return response;
}

} // namespace veltro::http
