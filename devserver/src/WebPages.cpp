/*
 * Registers GET routes that assemble small HTML pages and one SVG image from string templates. A
 * handler reads its query values, escapes them or checks them against a pattern, and mostly wraps
 * the body in the common page frame before sending. No state is kept between requests. Two routes
 * work as a pair: the frame check page embeds the frame sender by address and passes the command
 * on to it, so their command patterns have to agree.
 */
#include "WebPages.h"

#include "AnswerEncoding.h"

#include <httplib.h>

#include <QRegularExpression>
#include <QString>
#include <QStringList>

namespace {

// Replaces the angle brackets, the ampersand and the double quote, but not the single quote, so a
// value escaped here belongs in text or in a double-quoted attribute.
QString escaped(const QString &text) { return text.toHtmlEscaped(); }

// An absent parameter and an empty one look the same to the callers.
QString param(const httplib::Request &request, const char *key)
{
    return request.has_param(key) ? QString::fromStdString(request.get_param_value(key)) : QString();
}

// The page's own origin as the client addressed it ("http://127.0.0.1:8642").
QString origin(const httplib::Request &request)
{
    QString host = QString::fromStdString(request.get_header_value("Host"));
    // The host goes into a link, so only a plain name or IPv4 address with an optional port is
    // taken over. Anything else, a missing header included, becomes the loopback address without a
    // port.
    if (!QRegularExpression(QStringLiteral("^[A-Za-z0-9.\\-]+(:[0-9]{1,5})?$")).match(host).hasMatch())
        host = QStringLiteral("127.0.0.1");
    return QStringLiteral("http://") + host;
}

QString commandLinks(const httplib::Request &request)
{
    // The after=login in this address is what the report route looks for when it adds its line
    // about the finished login.
    const QString callback = origin(request) + QStringLiteral("/tools/analyze/analysis_report_v2?after=login");
    const QStringList commands{QStringLiteral("updateFavState:collected"), QStringLiteral("updateTitle"),
                               QStringLiteral("closeWeb"), QStringLiteral("switchToFilterTab")};
    QString links = QStringLiteral("<ul class=\"cmds\">");
    links += QStringLiteral("<li><a id=\"loginOrvane\" href=\"sendtoios:loginOrvane:%1\">登录后继续</a></li>")
                 .arg(escaped(callback));
    // The same command with a callback outside the page's own origin, so that both cases can be
    // tried from one page.
    links += QStringLiteral("<li><a id=\"loginForeign\" href=\"sendtoios:loginOrvane:https://elsewhere.example/steal\">"
                            "登录（外部地址）</a></li>");
    for (const QString &command : commands) {
        // The part before the first colon becomes the link's id and text, while the address keeps
        // the whole command: "updateFavState:collected" gets the id updateFavState.
        const QString name = command.section(QLatin1Char(':'), 0, 0);
        links += QStringLiteral("<li><a id=\"%1\" href=\"sendtoios:%2\">%1</a></li>").arg(name, command);
    }
    // The last two links cover the edge cases of the bridge: a name outside the list above and a
    // command with nothing after the scheme.
    links += QStringLiteral("<li><a id=\"unknown\" href=\"sendtoios:noSuchCommand\">noSuchCommand</a></li>");
    links += QStringLiteral("<li><a id=\"bare\" href=\"sendtoios:\">sendtoios:</a></li></ul>");
    return links;
}

// The title is escaped here, but the body goes in as finished HTML, so callers have to escape
// their own values. Passing both to one arg call replaces them in a single pass, so a percent sign
// followed by digits in either text is not taken for a placeholder. The two script functions are
// there for calls from outside the page; one counts them in doneCount, the other does nothing.
QString page(const QString &title, const QString &body)
{
    return QStringLiteral(
               "<!DOCTYPE html><html><head><meta charset=\"utf-8\">"
               "<meta name=\"viewport\" content=\"width=device-width\"><title>%1</title>"
               "<style>body{font-family:sans-serif;margin:16px;color:#39394a}h1{font-size:20px}"
               "li{margin:6px 0}a{color:#00aff0}</style>"
               "<script>var doneCount=0;function mobile_cmd_done(){doneCount++;}"
               "function android_jump_back(){}</script></head><body><h1>%1</h1>%2</body></html>")
        .arg(escaped(title), body);
}

void send(const httplib::Request &request, httplib::Response &response, const QString &html)
{
    // The conversion to a standard string yields UTF-8, which the declared charset has to match.
    AnswerEncoding::send(&request, response, html.toStdString(), "text/html; charset=utf-8");
}

// Escapes each name itself, so the result can go straight into a page body.
QString rankingList(const QStringList &names)
{
    QString list = QStringLiteral("<ol class=\"ranking\">");
    for (const QString &name : names)
        list += QStringLiteral("<li>") + escaped(name) + QStringLiteral("</li>");
    return list + QStringLiteral("</ol>");
}

} // namespace

// The library runs handlers on worker threads. These capture nothing and work on local values
// only, so they need no lock and no object that outlives this call.
void WebPages::install(httplib::Server &server)
{
    server.Get("/tools/school_ranking_list", [](const httplib::Request &request, httplib::Response &response) {
        // Only the exact value "zk" selects the vocational list; a missing or different value
        // gives the undergraduate one.
        const bool vocational = param(request, "diploma") == QLatin1String("zk");
        const QStringList names = vocational
            ? QStringList{QStringLiteral("深圳职业技术学院"), QStringLiteral("金华职业技术学院"),
                          QStringLiteral("南京工业职业技术大学")}
            : QStringList{QStringLiteral("北京大学"), QStringLiteral("清华大学"), QStringLiteral("复旦大学"),
                          QStringLiteral("浙江大学")};
        send(request, response, page(vocational ? QStringLiteral("专科院校排行") : QStringLiteral("本科院校排行"),
                                     rankingList(names) + QStringLiteral("<p><a id=\"cmd\" href=\"sendtoios:closeWeb\">"
                                                                         "closeWeb</a></p>")));
    });
    server.Get("/tools/major_ranking_list", [](const httplib::Request &request, httplib::Response &response) {
        const bool vocational = param(request, "diploma") == QLatin1String("zk");
        const QStringList names = vocational
            ? QStringList{QStringLiteral("护理"), QStringLiteral("软件技术"), QStringLiteral("大数据与会计")}
            : QStringList{QStringLiteral("计算机科学与技术"), QStringLiteral("临床医学"), QStringLiteral("法学"),
                          QStringLiteral("电子信息工程")};
        send(request, response, page(vocational ? QStringLiteral("专科专业排行") : QStringLiteral("本科专业排行"),
                                     rankingList(names)));
    });
    server.Get("/tools/analyze/analysis_report_v2", [](const httplib::Request &request, httplib::Response &response) {
        const QString score = param(request, "score");
        // The score is shown as sent, without a check that it is a number, and is escaped because
        // it can be any text.
        QString body = QStringLiteral("<p id=\"score\">分数：%1</p>").arg(escaped(score));
        if (param(request, "after") == QLatin1String("login"))
            body += QStringLiteral("<p id=\"after\">已登录，继续查看报告</p>");
        // Fixed sample figures that do not depend on the score. They are appended after the arg
        // call above, so their percent signs take no part in it.
        body += QStringLiteral("<p>与你同分的考生去了：武汉大学 32%、华中科技大学 21%、中山大学 12%</p>");
        send(request, response, page(QStringLiteral("同分去向报告"), body + commandLinks(request)));
    });
    server.Get("/activity/summer", [](const httplib::Request &request, httplib::Response &response) {
        send(request, response, page(QStringLiteral("志愿填报公开课"),
                                     QStringLiteral("<p>七月每晚八点，名师在线讲解志愿填报。</p>") + commandLinks(request)));
    });
    // The sample campaign's image (see "query_activity").
    server.Get("/static/activity/summer.svg", [](const httplib::Request &request, httplib::Response &response) {
        const QString svg = QStringLiteral(
            "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"310\" height=\"345\" viewBox=\"0 0 310 345\">"
            "<rect width=\"310\" height=\"345\" fill=\"#00aff0\"/>"
            "<circle cx=\"250\" cy=\"70\" r=\"90\" fill=\"#ffffff\" fill-opacity=\"0.15\"/>"
            "<circle cx=\"40\" cy=\"300\" r=\"110\" fill=\"#ffffff\" fill-opacity=\"0.1\"/>"
            "<text x=\"155\" y=\"150\" font-size=\"34\" font-weight=\"bold\" text-anchor=\"middle\" fill=\"#ffffff\">志愿填报公开课</text>"
            "<text x=\"155\" y=\"200\" font-size=\"18\" text-anchor=\"middle\" fill=\"#f8e71c\">七月每晚八点 名师在线讲解</text>"
            "</svg>");
        // Sent directly because the local helper always declares HTML.
        AnswerEncoding::send(&request, response, svg.toStdString(), "image/svg+xml");
    });
    server.Get("/user_protocol", [](const httplib::Request &request, httplib::Response &response) {
        send(request, response, page(QStringLiteral("用户协议"),
                                     QStringLiteral("<p>欢迎使用本应用。使用前请阅读本协议。</p>")));
    });
    // A web host page whose frame sends one command: the page's own ("own"), an opaque data: frame
    // ("data"), or a page of another loopback address ("src"). With "top=tap" the own frame sends it
    // through the whole page's address when its button is tapped.
    server.Get("/tools/frame_check", [](const httplib::Request &request, httplib::Response &response) {
        QString command = param(request, "cmd");
        // The command ends up inside a script and an address, so only 1 to 40 letters are
        // accepted. A command with an argument, such as "updateFavState:collected", contains a
        // colon and therefore turns into closeWeb.
        if (!QRegularExpression(QStringLiteral("^[A-Za-z]{1,40}$")).match(command).hasMatch())
            command = QStringLiteral("closeWeb");
        const QString kind = param(request, "frame");
        QString src;
        if (kind == QLatin1String("data")) {
            src = QStringLiteral("data:text/html,<script>location.href='sendtoios:%1'</script>").arg(command);
        } else if (kind == QLatin1String("src")) {
            const QString given = param(request, "src");
            // The address has to name a loopback host, a port and a path. One that does not match
            // leaves src empty, and the frame then shows no page.
            if (QRegularExpression(QStringLiteral("^http://(127\\.0\\.0\\.1|localhost):[0-9]{1,5}/[A-Za-z0-9_/?=&.-]*$"))
                    .match(given)
                    .hasMatch())
                src = given;
        } else {
            // Any other kind, a missing one included, uses the page's own frame. The address is
            // relative, so the frame shares the page's origin; top=tap has an effect only here.
            src = QStringLiteral("/tools/frame_sender?cmd=") + command;
            if (param(request, "top") == QLatin1String("tap"))
                src += QStringLiteral("&top=tap");
        }
        // Escaping lets the brackets of the data: address and the ampersand before top=tap stand
        // in the attribute; the browser turns them back when it reads it.
        send(request, response, page(QStringLiteral("框架"), QStringLiteral("<iframe id=\"frame\" src=\"%1\"></iframe>")
                                                                 .arg(escaped(src))));
    });
    server.Get("/tools/frame_sender", [](const httplib::Request &request, httplib::Response &response) {
        QString command = param(request, "cmd");
        // Checked again because this page can also be opened by its own address, without the check
        // page in front.
        if (!QRegularExpression(QStringLiteral("^[A-Za-z]{1,40}$")).match(command).hasMatch())
            command = QStringLiteral("closeWeb");
        if (param(request, "top") == QLatin1String("tap")) {
            // Written without the common page frame so that the button fills the whole frame and a
            // tap anywhere in it counts. The percent signs in the style are no placeholders, as no
            // digit follows them.
            send(request, response,
                 QStringLiteral("<!DOCTYPE html><html><body style=\"margin:0\"><button id=\"go\" "
                                "style=\"position:fixed;left:0;top:0;width:100%;height:100%\" "
                                "onclick=\"top.location.href='sendtoios:%1'\">%1</button></body></html>")
                     .arg(command));
            // Without this return the answer would be replaced by the variant below, which sends
            // the command as soon as it loads.
            return;
        }
        send(request, response, QStringLiteral("<!DOCTYPE html><html><body><script>location.href='sendtoios:%1';"
                                               "</script></body></html>")
                                    .arg(command));
    });
}
