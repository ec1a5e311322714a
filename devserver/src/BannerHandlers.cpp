/*
 * Answers one route whose "id" picks between a flat list of banners and a list of ranking
 * sections. Both lists are built from the same entry shape, by joining fixed relative paths to the
 * base address, so they need neither the database nor the signed-in user.
 */
#include "BannerHandlers.h"

#include "Envelope.h"
#include "RequestFields.h"
#include "Router.h"

#include <QJsonArray>

namespace {

QJsonObject entry(const QString &baseUrl, const QString &id, const QString &title, const QString &pic,
                  const QString &page)
{
    return QJsonObject{{"id", id},
                       {"title", title},
                       {"pic", QString(baseUrl + pic)},
                       {"h_pic", QJsonValue::Null},
                       {"action", "web"},
                       {"web_url", QString(baseUrl + page)},
                       {"data_url", QJsonValue::Null},
                       {"mask", 0},
                       {"source", "brightpath"}};
}

} // namespace

QJsonArray BannerHandlers::banners(const QString &baseUrl)
{
    return QJsonArray{entry(baseUrl, "b1", QStringLiteral("志愿填报指南"), "static/banner/1.svg", "banner/guide"),
                      entry(baseUrl, "b2", QStringLiteral("一分一段表"), "static/banner/2.svg", "banner/score_table"),
                      entry(baseUrl, "b3", QStringLiteral("名校开放日"), "static/banner/3.svg", "banner/open_day")};
}

QJsonArray BannerHandlers::rankSections(const QString &baseUrl)
{
    // A section's own link opens the combined list of its type; the entries under it link to one
    // diploma level each.
    const QJsonObject schools{{"title", QStringLiteral("院校排行")}, {"web_url", QString(baseUrl + "ranking_list?type=school")}};
    const QJsonObject majors{{"title", QStringLiteral("专业排行")}, {"web_url", QString(baseUrl + "ranking_list?type=major")}};
    return QJsonArray{
        QJsonObject{{"section", schools},
                    {"ranks", QJsonArray{entry(baseUrl, "r1", QStringLiteral("本科院校排行"), "static/rank/1.svg",
                                               "tools/school_ranking_list?diploma=bk"),
                                         entry(baseUrl, "r2", QStringLiteral("专科院校排行"), "static/rank/2.svg",
                                               "tools/school_ranking_list?diploma=zk")}}},
        QJsonObject{{"section", majors},
                    {"ranks", QJsonArray{entry(baseUrl, "r3", QStringLiteral("本科专业排行"), "static/rank/3.svg",
                                               "tools/major_ranking_list?diploma=bk"),
                                         entry(baseUrl, "r4", QStringLiteral("专科专业排行"), "static/rank/4.svg",
                                               "tools/major_ranking_list?diploma=zk")}}}};
}

void BannerHandlers::install(Router &router)
{
    // The handler captures the context and not this object, so the context must live as long as
    // the router.
    Context &ctx = m_ctx;
    router.get(QStringLiteral("/api/data"), [&ctx](const RequestFields &f) {
        const QString id = f.requiredOneOf(QStringLiteral("id"), {"banner", "rank"});
        // With two accepted ids, whatever is not "banner" is taken as "rank".
        return Envelope::ok(id == QLatin1String("banner") ? banners(ctx.baseUrl) : rankSections(ctx.baseUrl));
    });
}
