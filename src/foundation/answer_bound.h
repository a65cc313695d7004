// How large an answer each kind of request may be, the requests that take a bound of their own,
// and what kind of failure ended a request, in the terms a person is told.
#pragma once

#include "foundation/my_http_overrides.h"

#include <QtGlobal>

namespace kv {

// The most bytes of body a request takes. Past it the transfer is stopped at once and the request
// fails as a transport failure does, naming the bound.
struct AnswerBound {
    qint64 bytes = 0;
};

inline constexpr qint64 kAnswerMiB = 1024 * 1024;

// Each kind of request takes the least that fits what it carries with room to spare; the bounds
// also keep what is decoded on the event loop small enough to decode between two frames.
struct AnswerBounds {
    // Sign-ins, envelopes, shop details, staff, tax and stock answers, order uploads.
    static constexpr AnswerBound ordinary{4 * kAnswerMiB};
    // Answers that list a whole shop or a whole day: the past orders of a day, the catalogue's
    // item lists, the online orders.
    static constexpr AnswerBound lists{16 * kAnswerMiB};
    // The menu of the point of sale; a 50,000-item shop's menu answer is about 23 MB.
    static constexpr AnswerBound menu{32 * kAnswerMiB};
    // A picture: a logo or an item's picture.
    static constexpr AnswerBound picture{8 * kAnswerMiB};
};

// The requests of my_http_overrides.h with a bound of their own; those without one take
// AnswerBounds::ordinary.
QCoro::Task<Result<HttpAnswer>> httpGet(QUrl url, AnswerBound bound,
                                        AnswerText text = AnswerText::Decoded);
QCoro::Task<Result<HttpAnswer>> httpPost(QUrl url, QByteArray body, QByteArray contentType,
                                         AnswerBound bound);
QCoro::Task<Result<HttpAnswer>> httpRequest(QByteArray verb, QUrl url, HttpHeaders headers,
                                            QByteArray body, RequestEffect effect,
                                            AnswerBound bound);

// The cause a request that met an answer past its bound fails with: "the answer is larger than
// 4 MB".
QString answerTooLargeCause(AnswerBound bound);

// Why a request (or what read its answer) failed, as a person can act on it.
enum class RequestFailure {
    NoConnection, // no way to the server: check the connection
    NoAnswer,     // the request went out and no whole answer came: try again
    Unreadable,   // an answer came that cannot be read: too large, not JSON, the wrong shape
};
// The transport failures of the requests above name their cause; any other error is an answer
// that could not be read.
RequestFailure requestFailureOf(const Error& error);

} // namespace kv
