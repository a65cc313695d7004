// Every awaited expression in src keeps to the rule of foundation/async_task.h: no lambda and no
// braced list is built inside it, since GCC 12 destroys such temporaries twice (the crash of
// "Sync Orders" in an optimised build came from one). And no pause, countdown, poll or clock in
// src runs on a coarse timer, which may fire up to 5 % early (foundation/precise_pause.h).
#include "support/event_turns.h"
#include "support/source_scan.h"

#include <QMap>
#include <QRegularExpression>
#include <QTest>

namespace {

using kvtest::codeOnly;

using kvtest::t;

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

// The text from an opening bracket at `open` to its closing one, both left out.
QString bracketed(const QString& code, qsizetype open) {
    int depth = 0;
    for (qsizetype k = open; k < code.size(); ++k) {
        if (code[k] == u'(') ++depth;
        if (code[k] == u')' && --depth == 0) return code.mid(open + 1, k - open - 1);
    }
    return code.mid(open + 1);
}

QString lineOf(const QString& name, const QString& code, qsizetype at) {
    return QStringLiteral("%1:%2").arg(name).arg(code.left(at).count(u'\n') + 1);
}

// "file:line: what" for each timer of the text that may end early. `code` is the file without
// comments and texts; `pair` is that of the file and its header or source beside it, where a
// timer declared in one is made precise in the other.
QStringList timerFaultsIn(const QString& name, const QString& code, const QString& pair) {
    QStringList faults;
    static const QRegularExpression sleep(QStringLiteral("\\bQCoro::sleep(For|Until)\\b"));
    for (auto it = sleep.globalMatch(code); it.hasNext();)
        faults << lineOf(name, code, it.next().capturedStart()) + t(": a coarse sleep");
    static const QRegularExpression coarse(QStringLiteral("\\bQt::(Very)?CoarseTimer\\b"));
    for (auto it = coarse.globalMatch(code); it.hasNext();)
        faults << lineOf(name, code, it.next().capturedStart()) + t(": a coarse timer type");
    // A single shot of no time waits for nothing; any other needs its type.
    static const QRegularExpression calls(QStringLiteral("\\b(singleShot|startTimer)\\s*\\("));
    for (auto it = calls.globalMatch(code); it.hasNext();) {
        const auto match = it.next();
        const QString arguments = bracketed(code, match.capturedEnd() - 1);
        if (match.captured(1) == u"singleShot" && arguments.section(u',', 0, 0).trimmed() == u"0")
            continue;
        if (!arguments.contains(t("Qt::PreciseTimer")))
            faults << lineOf(name, code, match.capturedStart()) +
                          QStringLiteral(": a coarse %1").arg(match.captured(1));
    }
    static const QList<QRegularExpression> declarations{
        QRegularExpression(QStringLiteral("\\bQTimer\\b\\s*\\*?\\s*(\\w+)\\s*[;={]")),
        QRegularExpression(QStringLiteral("(\\w+)\\s*[=(]\\s*new\\s+QTimer\\b")),
        QRegularExpression(QStringLiteral("(\\w+)\\s*=\\s*std::make_(?:unique|shared)<QTimer>")),
        QRegularExpression(QStringLiteral("unique_ptr<QTimer>\\s+(\\w+)")),
    };
    for (const QRegularExpression& declaration : declarations) {
        for (auto it = declaration.globalMatch(code); it.hasNext();) {
            const auto match = it.next();
            const QString timer = QRegularExpression::escape(match.captured(1));
            const QRegularExpression precise(
                QStringLiteral("makePrecise\\(\\s*\\*?\\s*%1\\s*\\)|\\b%1\\s*(\\.|->)\\s*"
                               "setTimerType\\(\\s*Qt::PreciseTimer\\s*\\)")
                    .arg(timer));
            if (!pair.contains(precise))
                faults << lineOf(name, code, match.capturedStart()) +
                              QStringLiteral(": the timer %1 is not made precise")
                                  .arg(match.captured(1));
        }
    }
    return faults;
}

// Every source and header of src by its path from "src/", without comments and texts.
QMap<QString, QString> sourceCode() {
    QMap<QString, QString> code;
    const auto sources = kvtest::projectSources();
    for (const auto& source : sources)
        code.insert(source.path, codeOnly(source.text));
    return code;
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
        const QMap<QString, QString> code = sourceCode();
        QVERIFY(code.size() > 100);
        QStringList faults;
        for (auto it = code.cbegin(); it != code.cend(); ++it)
            faults << faultsIn(it.key(), it.value());
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
    }

    void timerDetector_data() {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("pair");
        QTest::addColumn<QStringList>("faults");
        const QStringList none;
        QTest::newRow("precise pause")
            << t("auto p = kv::pauseFor(ms);\nco_await std::move(p);") << QString() << none;
        QTest::newRow("coroutine sleep")
            << t("\nco_await QCoro::sleepFor(std::chrono::milliseconds(2000));") << QString()
            << QStringList{t("x:2: a coarse sleep")};
        QTest::newRow("coarse type asked for")
            << t("QTimer m_t;\nm_t.setTimerType(Qt::CoarseTimer);") << QString()
            << QStringList{t("x:2: a coarse timer type"),
                           t("x:1: the timer m_t is not made precise")};
        QTest::newRow("single shots")
            << t("QTimer::singleShot(0, this, [this] { go(); });\n"
                 "QTimer::singleShot(2000, this, &Page::refresh);\n"
                 "QTimer::singleShot(ms, Qt::PreciseTimer, this, [this] { f(g(1), 2); });")
            << QString() << QStringList{t("x:2: a coarse singleShot")};
        QTest::newRow("startTimer") << t("id = startTimer(1000);\nstartTimer(5, Qt::PreciseTimer);")
                                    << QString() << QStringList{t("x:1: a coarse startTimer")};
        QTest::newRow("member made precise beside it")
            << t("class A {\n    QTimer m_clock;\n    QTimer* m_poll;\n};")
            << t("makePrecise(m_clock).setInterval(1000);\n"
                 "m_poll->setTimerType(Qt::PreciseTimer);")
            << none;
        QTest::newRow("timers left coarse")
            << t("QTimer m_clock;\nauto* t = new QTimer(this);\nm_x(new QTimer(this)),\n"
                 "auto s = std::make_shared<QTimer>();\nstd::unique_ptr<QTimer> timer;")
            << t("makePrecise(m_other);")
            << QStringList{t("x:1: the timer m_clock is not made precise"),
                           t("x:2: the timer t is not made precise"),
                           t("x:3: the timer m_x is not made precise"),
                           t("x:4: the timer s is not made precise"),
                           t("x:5: the timer timer is not made precise")};
        QTest::newRow("not declarations")
            << t("class QTimer;\nconst QTimer& refreshTimer() const;\nQTimer* redraw() const;\n"
                 "connect(&m_t, &QTimer::timeout, this, f);\nQTimerToastScheduler s;")
            << QString() << none;
    }
    void timerDetector() {
        QFETCH(QString, source);
        QFETCH(QString, pair);
        QFETCH(QStringList, faults);
        const QString code = codeOnly(source);
        QCOMPARE(timerFaultsIn(t("x"), code, code + codeOnly(pair)), faults);
    }

    // A new timer in src starts coarse, as Qt makes it, and fails here until it is made precise.
    void sourcesUsePreciseTimers() {
        const QMap<QString, QString> code = sourceCode();
        QVERIFY(code.size() > 100);
        QStringList faults;
        for (auto it = code.cbegin(); it != code.cend(); ++it) {
            QString other = it.key();
            other =
                other.endsWith(t(".h")) ? other.chopped(2) + t(".cpp") : other.chopped(4) + t(".h");
            faults << timerFaultsIn(it.key(), it.value(), it.value() + code.value(other));
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
    }
};

QTEST_GUILESS_MAIN(CoroutineRulesTest)
#include "coroutine_rules_test.moc"
