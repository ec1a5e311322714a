/*
 * Follows the session cookie from where it is saved or captured into the pages of the web host,
 * and out again at sign-out. A cookie enters either through the session file, written by
 * saveFile(), or through the shared CookieStore once capturing has started. pageCookies() then
 * opens a real page and reads what its script sees. The file and the store outlive a single page,
 * so the order of steps within a test matters.
 */
#include "WebPageFixture.h"

#include "Controller/HTML5/WebContentViewController.h"
#include "Service/WebCookies.h"
#include "foundation/AppFolders.h"
#include "foundation/AtomicFile.h"
#include "foundation/CookieStore.h"

#include <QFile>
#include <QFileInfo>

namespace {

// The cookies a page of the web host sees, read by the page itself.
class WebCookiesTest : public WebPageFixture
{
protected:
    // The cookie store is shared by the whole process; without clearing it, one test's session
    // would show up in the next.
    void TearDown() override
    {
        CookieStore::shared().clear();
        WebPageFixture::TearDown();
    }
    QString pageCookies(const QString &path = "/user_protocol")
    {
        auto *page = new WebContentViewController;
        page->url = host() + path;
        nav->pushViewController(page, false);
        // The spy can be attached after the push because loadSettled is awaited from a count of 0
        // in the event loop, which starts turning only in waitForLoad().
        QSignalSpy settled(page->webView(), &WebView::loadSettled);
        EXPECT_TRUE(waitForLoad(page->webView(), 0, settled));
        // document.cookie leaves out HttpOnly cookies, so only cookies without that flag can be
        // checked this way.
        const QString cookies = js(page->webView(), "document.cookie");
        nav->popViewController(false);
        return cookies;
    }
    static QNetworkCookie session(const QByteArray &value, const QString &domain)
    {
        QNetworkCookie c("sessionid", value);
        c.setDomain(domain);
        c.setPath("/");
        return c;
    }
    static void saveFile(const QNetworkCookie &cookie)
    {
        AppFolders::ensure(AppFolders::documentsDirectory());
        // A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_TRUE(AtomicFile::write(WebCookies::sessionFilePath(), CookieStore::archive({cookie}), true));
    }
};

TEST_F(WebCookiesTest, WebHostPageGetsThePlatformAndTheSavedSessionCookie)
{
    saveFile(session("s3cr3t", "127.0.0.1"));
    const QString cookies = pageCookies();
    EXPECT_TRUE(cookies.contains("_platform=ios")) << cookies.toStdString();
    EXPECT_TRUE(cookies.contains("sessionid=s3cr3t")) << cookies.toStdString();
    // The cookie's value is a credential and must not appear in any log line.
    for (const QString &line : log)
        EXPECT_FALSE(line.contains("s3cr3t")) << line.toStdString();
}

TEST_F(WebCookiesTest, SavedCookieOfAnotherHostOrNameIsIgnored)
{
    // The first cookie has the right name but a foreign domain, the second a wrong name and no
    // domain; either fault alone is enough to be ignored.
    for (const QNetworkCookie &cookie : {session("foreign", "elsewhere.example"),
                                         QNetworkCookie("othername", "x")}) {
        saveFile(cookie);
        EXPECT_FALSE(WebCookies::savedSessionCookie().has_value());
    }
    saveFile(session("foreign", "elsewhere.example"));
    const QString cookies = pageCookies();
    EXPECT_TRUE(cookies.contains("_platform=ios"));
    EXPECT_FALSE(cookies.contains("sessionid")) << cookies.toStdString();
}

TEST_F(WebCookiesTest, SessionCookieOfTheAccountAnswersReachesThePagesAndGoesAtSignOut)
{
    WebCookies::startCapturingSessionCookie();
    // Before the web engine exists: the cookie goes to the owner-only file.
    CookieStore::shared().setCookiesFromUrl({session("fromanswer", "127.0.0.1")}, QUrl(server.baseUrl()));
    ASSERT_TRUE(QFile::exists(WebCookies::sessionFilePath()));
    // Masks out all but the read bits of group and others; 0 means neither may read the file.
    EXPECT_EQ(QFileInfo(WebCookies::sessionFilePath()).permissions() & (QFile::ReadGroup | QFile::ReadOther), 0);
    EXPECT_TRUE(pageCookies().contains("sessionid=fromanswer"));

    // A newer one while the web engine runs replaces it in the pages at once.
    CookieStore::shared().setCookiesFromUrl({session("newer", "127.0.0.1")}, QUrl(server.baseUrl()));
    EXPECT_TRUE(pageCookies().contains("sessionid=newer"));

    // A session cookie of another host is not taken.
    CookieStore::shared().setCookiesFromUrl({session("other", "elsewhere.example")}, QUrl("https://elsewhere.example/"));
    // The foreign cookie must not overwrite the saved one either, so the file still yields the
    // previous value.
    EXPECT_EQ(WebCookies::savedSessionCookie()->value(), "newer");

    WebCookies::removeSessionCookies();
    EXPECT_FALSE(QFile::exists(WebCookies::sessionFilePath()));
    EXPECT_TRUE(CookieStore::shared().cookiesForUrl(QUrl(server.baseUrl())).isEmpty());
    // The running web engine may drop the cookie a little later, so a new page is opened on each
    // try until the cookie is gone. The file and the store are checked at once above.
    ASSERT_TRUE(TestUtil::waitUntil([&] { return !pageCookies().contains("sessionid"); }));
    EXPECT_TRUE(pageCookies().contains("_platform=ios"));
    for (const QString &line : log) {
        EXPECT_FALSE(line.contains("fromanswer")) << line.toStdString();
        EXPECT_FALSE(line.contains("newer")) << line.toStdString();
    }
}

} // namespace
