/*
 * Registers the GET routes for pictures, sample pages, school and major pages, and a table of
 * score lines. The pictures and sample pages are rendered once during install() and copied into
 * their handlers. The catalogue pages are built per request from a captured reference, so the
 * catalogue must outlive the server's handlers. Bodies go out through AnswerEncoding together with
 * the request, and an unknown school or major gets a bare 404.
 */
#include "HomePages.h"

#include "AnswerEncoding.h"
#include "Catalogue.h"

#include <httplib.h>

#include <QJsonObject>
#include <QRegularExpression>
#include <QString>

namespace {

// The title is escaped here, but the body goes in as markup, so callers must escape any data they
// put into it. Both are filled by one arg() call, which keeps a "%1" or "%2" inside the title from
// being taken for a placeholder.
QString page(const QString &title, const QString &body)
{
    return QStringLiteral("<!DOCTYPE html><html><head><meta charset=\"utf-8\">"
                          "<meta name=\"viewport\" content=\"width=device-width\"><title>%1</title>"
                          "<style>body{font-family:sans-serif;margin:16px;color:#39394a}h1{font-size:20px}"
                          "td{padding:4px 12px 4px 0}</style></head><body><h1>%1</h1>%2</body></html>")
        .arg(title.toHtmlEscaped(), body);
}

void sendHtml(const httplib::Request &request, httplib::Response &response, const QString &html)
{
    AnswerEncoding::send(&request, response, html.toStdString(), "text/html; charset=utf-8");
}

void sendSvg(const httplib::Request &request, httplib::Response &response, const QString &svg)
{
    AnswerEncoding::send(&request, response, svg.toStdString(), "image/svg+xml");
}

// A picture with a coloured ground and a title, as large as the phone shows it (at 2x).
QString picture(int width, int height, const QString &colour, const QString &title)
{
    // All positions are integer divisions: at 750 by 281 the circle sits at 600,140 with radius
    // 140, and the title is centred at 375 on baseline 168 in size 70. The title is the last
    // arg(), so a percent sign in it can't swallow a later value.
    return QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%1\" height=\"%2\" viewBox=\"0 0 %1 %2\">"
                          "<rect width=\"%1\" height=\"%2\" fill=\"%3\"/>"
                          "<circle cx=\"%4\" cy=\"%5\" r=\"%5\" fill=\"#ffffff\" fill-opacity=\"0.15\"/>"
                          "<text x=\"%6\" y=\"%7\" font-size=\"%8\" font-weight=\"bold\" text-anchor=\"middle\" "
                          "fill=\"#ffffff\">%9</text></svg>")
        .arg(width)
        .arg(height)
        .arg(colour)
        .arg(width * 4 / 5)
        .arg(height / 2)
        .arg(width / 2)
        .arg(height / 2 + height / 10)
        .arg(height / 4)
        .arg(title.toHtmlEscaped());
}

// One row of a route table. The sample pages reuse it with an empty colour, which their loop
// doesn't read.
struct Picture
{
    const char *path;
    const char *colour;
    const char *title;
};

} // namespace

void HomePages::install(httplib::Server &server, const Catalogue &catalogue)
{
    // Banner pictures are 3:8 of the screen's width, ranking pictures about half of it.
    static const Picture banners[] = {{"/static/banner/1.svg", "#00aff0", "志愿填报指南"},
                                      {"/static/banner/2.svg", "#f5a623", "一分一段表"},
                                      {"/static/banner/3.svg", "#7ed321", "名校开放日"}};
    for (const Picture &p : banners) {
        // The title is UTF-8 and would be garbled by fromLatin1(), which suits only the plain
        // colour code.
        const QString svg = picture(750, 281, QString::fromLatin1(p.colour), QString::fromUtf8(p.title));
        // The picture is captured by value, because the local string is gone by the time a request
        // arrives.
        server.Get(p.path, [svg](const httplib::Request &request, httplib::Response &response) { sendSvg(request, response, svg); });
    }
    static const Picture ranks[] = {{"/static/rank/1.svg", "#4a90e2", "本科院校排行"},
                                    {"/static/rank/2.svg", "#50b7c1", "专科院校排行"},
                                    {"/static/rank/3.svg", "#9b7bf0", "本科专业排行"},
                                    {"/static/rank/4.svg", "#e86f6f", "专科专业排行"}};
    for (const Picture &p : ranks) {
        const QString svg = picture(710, 354, QString::fromLatin1(p.colour), QString::fromUtf8(p.title));
        server.Get(p.path, [svg](const httplib::Request &request, httplib::Response &response) { sendSvg(request, response, svg); });
    }

    // Pages with a title and a line of text: the banners' pages and the six tools.
    static const Picture pages[] = {
        {"/banner/guide", "", "志愿填报指南"},
        {"/banner/score_table", "", "一分一段表"},
        {"/banner/open_day", "", "名校开放日"},
        {"/query_score", "", "查分数"},
        {"/location_list", "", "查院校"},
        {"/major_category_list", "", "查专业"},
        {"/ranking_list", "", "排行榜"},
        {"/analyze/set_score", "", "测评报告"},
        {"/recommend_sch", "", "院校推荐"},
    };
    for (const Picture &p : pages) {
        const QString html = page(QString::fromUtf8(p.title), QStringLiteral("<p>这是本地服务提供的示例页面。</p>"));
        server.Get(p.path, [html](const httplib::Request &request, httplib::Response &response) { sendHtml(request, response, html); });
    }

    // The pages the select screen's rows open: a school, a major, a major at a school.
    server.Get(R"(/school/([0-9]{1,8}))", [&catalogue](const httplib::Request &request, httplib::Response &response) {
        // matches[0] would be the whole path, so the id is in matches[1]. The pattern limits it to
        // one to eight digits, and a longer number doesn't reach this handler.
        const QJsonObject *school = catalogue.school(QString::fromStdString(request.matches[1].str()));
        if (!school) {
            response.status = 404;
            return;
        }
        // page() escapes the name, but the intro is part of the body and has to be escaped here.
        sendHtml(request, response, page((*school)["sch_name"].toString(), QStringLiteral("<p>%1</p>").arg((*school)["intro"].toString().toHtmlEscaped())));
    });
    server.Get(R"(/major/([0-9]{1,8}))", [&catalogue](const httplib::Request &request, httplib::Response &response) {
        const QJsonObject *major = catalogue.major(QString::fromStdString(request.matches[1].str()));
        if (!major) {
            response.status = 404;
            return;
        }
        sendHtml(request, response, page((*major)["major_name"].toString(), QStringLiteral("<p>%1</p>").arg((*major)["intro"].toString().toHtmlEscaped())));
    });
    server.Get(R"(/school_major/([0-9]{1,8})/([0-9]{1,8}))", [&catalogue](const httplib::Request &request, httplib::Response &response) {
        const QJsonObject *school = catalogue.school(QString::fromStdString(request.matches[1].str()));
        const QJsonObject *major = catalogue.major(QString::fromStdString(request.matches[2].str()));
        // Both records must exist, but nothing here asks whether the school offers the major, so
        // any known pair gets a page.
        if (!school || !major) {
            response.status = 404;
            return;
        }
        sendHtml(request, response, page((*school)["sch_name"].toString() + QStringLiteral(" - ") + (*major)["major_name"].toString(),
                                         QStringLiteral("<p>%1</p>").arg((*major)["intro"].toString().toHtmlEscaped())));
    });

    // The score lines of a province (the first two digits of its location id) and track ("w" arts,
    // "l" science).
    server.Get("/tools/score_line", [&catalogue](const httplib::Request &request, httplib::Response &response) {
        // An absent parameter comes back as an empty string, which fails the tests below and ends
        // at the "none" page.
        const QString pid = QString::fromStdString(request.get_param_value("pid"));
        const QString wenli = QString::fromStdString(request.get_param_value("wenli"));
        const Catalogue::Province *found = nullptr;
        // Exactly two digits are needed because startsWith() accepts any prefix: an empty pid
        // would otherwise pick the first province.
        if (QRegularExpression(QStringLiteral("^[0-9]{2}$")).match(pid).hasMatch()) {
            for (const Catalogue::Province &p : catalogue.provinces()) {
                if (p.id.startsWith(pid)) {
                    // The pointer is used after the loop, so provinces() has to return a reference
                    // to lasting data and not a copy.
                    found = &p;
                    break;
                }
            }
        }
        // An unknown province or track gets a normal page with the element "none", not a 404 as
        // for schools and majors.
        if (!found || (wenli != QLatin1String("w") && wenli != QLatin1String("l"))) {
            sendHtml(request, response, page(QStringLiteral("历年分数线"), QStringLiteral("<p id=\"none\">未找到该省份或科类的分数线。</p>")));
            return;
        }
        // The query says "w" or "l", while the batch lines are looked up by "wen" or "li".
        const QString wl = wenli == QLatin1String("w") ? QStringLiteral("wen") : QStringLiteral("li");
        QString rows;
        for (const Catalogue::BatchLine &line : found->lines)
            rows += QStringLiteral("<tr><td>%1</td><td>%2</td></tr>").arg(line.batch.toHtmlEscaped()).arg(line.line(wl));
        // The title stays plain text because page() escapes it. The rows are markup already, so
        // the batch was escaped as they were built.
        const QString title = QStringLiteral("%1%2分数线").arg(found->name, wl == QLatin1String("wen") ? QStringLiteral("文科")
                                                                                                      : QStringLiteral("理科"));
        sendHtml(request, response, page(title, QStringLiteral("<table id=\"lines\">%1</table>").arg(rows)));
    });
}
