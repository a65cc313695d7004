// Every awaited expression in src keeps to the rule of foundation/async_task.h: no lambda and no
// braced list is built inside it, since GCC 12 destroys such temporaries twice (the crash of
// "Sync Orders" in an optimised build came from one).
#include "support/source_scan.h"

#include <QTest>

namespace {

using kvtest::codeOnly;

QString t(const char* text) {
    return QString::fromUtf8(text);
}

// What is wrong with the awaited expression that starts at `at` (just after "co_await"): empty
// when nothing is. The expression ends at the ';' of its statement or at a bracket that closes
// one opened before it.
QString awaitFault(const QString& code, qsizetype at) {
    int depth = 0;
    QChar before = u'(';
    for (qsizetype k = at; k < code.size(); ++k) {
        const QChar c = code[k];
        if (c.isSpace()) continue;
        if (c == u';' && depth == 0) return QString();
        if (c == u'(' || c == u'[') ++depth;
        if (c == u')' || c == u']') {
            if (depth == 0) return QString();
            --depth;
        }
        if (c == u'{') return t("a braced list");
        // A '[' after a name, a ']' or a ')' is an index; anywhere else it opens a lambda.
        if (c == u'[' &&
            !(before.isLetterOrNumber() || before == u'_' || before == u']' || before == u')'))
            return t("a lambda");
        before = c;
    }
    return QString();
}

// "file:line: what" for each awaited expression of the text that breaks the rule.
QStringList faultsIn(const QString& name, const QString& source) {
    const QString code = codeOnly(source);
    QStringList faults;
    const QString keyword = t("co_await");
    for (qsizetype at = code.indexOf(keyword); at >= 0; at = code.indexOf(keyword, at + 1)) {
        const bool wordStart =
            at == 0 || !(code[at - 1].isLetterOrNumber() || code[at - 1] == u'_');
        const qsizetype end = at + keyword.size();
        const bool wordEnd =
            end >= code.size() || !(code[end].isLetterOrNumber() || code[end] == u'_');
        if (!wordStart || !wordEnd) continue;
        const QString fault = awaitFault(code, end);
        if (!fault.isEmpty())
            faults << QStringLiteral("%1:%2: %3 inside co_await")
                          .arg(name)
                          .arg(code.left(at).count(u'\n') + 1)
                          .arg(fault);
    }
    return faults;
}

} // namespace

class CoroutineRulesTest : public QObject {
    Q_OBJECT
private slots:
    void detector_data() {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("fault");
        const QString none;
        QTest::newRow("named values") << t("auto a = co_await httpGet(std::move(url));") << none;
        QTest::newRow("call result")
            << t("co_return co_await settleOpenOrder(context, hub, false);") << none;
        QTest::newRow("index") << t("co_await f(list[0], map[key]);") << none;
        QTest::newRow("in a condition") << t("if (co_await ready()) { go(); }") << none;
        QTest::newRow("lambda argument")
            << t("const auto out = co_await hub.syncPosPastOrders([progress] {\n"
                 "    if (progress) progress->close();\n});")
            << t("x:1: a lambda inside co_await");
        QTest::newRow("lambda after another argument")
            << t("co_await run(page,\n [&] { return 1; });") << t("x:1: a lambda inside co_await");
        QTest::newRow("braced aggregate")
            << t("co_await f(Hooks{a, b});") << t("x:1: a braced list inside co_await");
        QTest::newRow("empty braces")
            << t("co_await send(verb, url, {}, {});") << t("x:1: a braced list inside co_await");
        QTest::newRow("awaiter built in place")
            << t("\nco_await Awaiter{wait.get()};") << t("x:2: a braced list inside co_await");
        QTest::newRow("brackets in text and comments")
            << t("co_await f(QStringLiteral(\"[x] {\"), '{'); // co_await g([p] {})\n"
                 "/* co_await h({}) */")
            << none;
        QTest::newRow("not the keyword") << t("my_co_await([] {}); co_awaited({});") << none;
    }
    void detector() {
        QFETCH(QString, source);
        QFETCH(QString, fault);
        const QStringList found = faultsIn(t("x"), source);
        QCOMPARE(found, fault.isEmpty() ? QStringList() : QStringList{fault});
    }

    void sourcesKeepTheRule() {
        QStringList faults;
        const auto sources = kvtest::projectSources();
        for (const auto& source : sources)
            faults << faultsIn(source.path, source.text);
        QVERIFY(sources.size() > 100);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
    }
};

QTEST_GUILESS_MAIN(CoroutineRulesTest)
#include "coroutine_rules_test.moc"
