// The phone sheets' runs: the category dialogs' window and back end at phone width, with the
// catalogue requests read by endpoint and the add-category endpoint able to fail.
#pragma once

#include "category_screens_fixture.h"

#include <QLineEdit>

namespace sheetsmtest {

using catdlgtest::Answer;
using catdlgtest::Json;
using catdlgtest::menuMaster;
using catdlgtest::t;

struct PhoneSheets : catdlgtest::CatalogueScreens {
    // Opens the window at phone width, in Arabic for right to left.
    QWidget* showPhone(Qt::LayoutDirection direction = Qt::LeftToRight) {
        return show(kvtest::phoneWindow, direction);
    }

    // The catalogue requests so far, their method and endpoint only: "POST AddStoreCategory".
    QStringList endpoints() const {
        QStringList out;
        for (const QString& line : requestLines())
            out << line.section(u' ', 0, 1).section(u'?', 0, 0);
        return out;
    }
    // The body of the n-th request to an endpoint, as sent.
    Json bodyOf(const char* endpoint, int n = 0) const {
        const auto sent = backend.requestsTo(menuMaster(endpoint));
        if (n >= sent.size()) return nullptr;
        return Json::parse(sent.at(n).body.toStdString(), nullptr, false);
    }
    // The add of a new category answers with that status and adds nothing.
    void failAdds(int status) {
        backend.setHandler(menuMaster("AddStoreCategory"), [status](const auto&) {
            return Answer::json(kvtest::newApiEnvelope(nullptr, false, "Failed", status), status);
        });
    }
    void typeInto(const char* field, const QString& text) {
        auto* edit = shown<QLineEdit>(field);
        QVERIFY2(edit, field);
        edit->clear();
        QTest::keyClicks(edit, text);
        settle();
    }
    QStringList routes() const { return routeNames(); }
};

} // namespace sheetsmtest
