// Every screen a student opens, each from what opens it (the push, the presentation or the tab switch)
// to its first frame with its answers painted: every request it sends answered and a paint after the
// last answer (of what that answer shows last, where it shows it in steps). The figure is the main
// thread's CPU time over that stretch, waiting on a sleeping event loop for the server, as in
// bench_SchoolPageOpenBench. The answers are the stand-in server's, asked
// once and then served by a loopback test server (see ScreenStage).
//
// Beside each, in the same iteration and on the same clock, its drawn floor: the same requests sent by a
// bare QNetworkAccessManager in the order the screen sends them (each once as many answers are in as
// the screen had when it sent it), each answer parsed, and one plain widget that draws the screen's own
// drawing again in the same frames: the drawing is recorded from the screen itself after each answer
// (with the answers handed out one at a time), command by command (DrawnRecording), and each frame
// repaints the region the screen repainted in it. It draws every pixel the screen draws and none of
// the screen's own machinery.
//
// One benchmark per screen, named after it. Counters: open_ms (the figure), drawn_floor_ms, drawn_ratio
// (open over the floor; goals: at most 2.0 for each screen, a median of at most 1.5 over all), wall_ms,
// requests (per open), frames (the floor's), drawn_differs (the share of pixels where the floor's last
// frame and the screen's differ).
//
// Adding a screen is a row of kScreens: how the screens before it are brought on (not measured) and
// what opens it. Under callgrind each stretch is a dump of its own, named "<screen>.open" or
// "<screen>.floor":
//   valgrind --tool=callgrind --collect-atstart=no --separate-threads=yes bench_ScreenOpenBench --benchmark_filter=Career
// With BRIGHTPATH_BENCH_SHOTS set to a folder, each screen's first frame with its answers is saved there
// as <screen>.png.
#include "BuildPaths.h"
#include "ScreenBenchMain.h"
#include "ScreenStage.h"

#include "Controller/Career/CareerListViewController.h"
#include "Controller/Career/CareerMainViewController.h"
#include "Controller/Career/CareerViewController.h"
#include "Controller/Collect/CollectMainViewController.h"
#include "Controller/Form/FormDetailViewController.h"
#include "Controller/Form/FormListViewController.h"
#include "Controller/Form/FormSelectMajorViewController.h"
#include "Controller/Form/FormSelectSchoolViewController.h"
#include "Controller/Form/NewForm/AINewFormViewController.h"
#include "Controller/Form/NewForm/FInputViewController.h"
#include "Controller/Form/NewForm/FSelectTradeViewController.h"
#include "Controller/Form/NewForm/TradeRowsView.h"
#include "Controller/Form/NewForm/FirstNewFormView.h"
#include "Controller/HomePage/HomeV2ViewController.h"
#include "Controller/HomePage/HomeViewController.h"
#include "Controller/HomePage/MarketViewController.h"
#include "Controller/HomePage/ToolsMainViewController.h"
#include "Controller/HomePage/WellViewController.h"
#include "Controller/School/MajorViewController.h"
#include "Controller/School/SchMajViewController.h"
#include "Controller/School/SchoolViewController.h"
#include "Controller/Search/SearchMajorViewController.h"
#include "Controller/Search/SearchSchoolViewController.h"
#include "Controller/Search/SearchViewController.h"
#include "Controller/Select/SelectMainViewController.h"
#include "Controller/Test/TestMainViewController.h"
#include "Controller/Test/TestResultViewController.h"
#include "Controller/User/LoginViewController.h"
#include "Controller/User/RegisterViewController.h"
#include "Controller/User/SettingViewController.h"
#include "Controller/User/UserMainViewController.h"
#include "Controller/V3/RecommendSchMajorViewController.h"
#include "Controller/V3/TargetViewController.h"
#include "View/ActionButton.h"
#include "View/Form/FormSchoolView.h"
#include "View/SchoolMajorListView.h"
#include "ui/BarButtonItem.h"
#include "foundation/Logger.h"
#include "ui/TabBarController.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <functional>

namespace {

using OpenStretch::Stretch;
using OpenStretch::timed;

struct Screen
{
    const char *name;
    std::function<void(ScreenStage &)> open;   // what opens it: measured
    std::function<void(ScreenStage &)> before; // the screens before it, brought on unmeasured
    // For a screen that shows its last answer in steps, each painted (a title moving away, then the
    // list it brought): whether a painted widget is of the last step. The open ends with a paint of
    // one, not with the first paint after the answer. Null: any paint after the last answer ends it.
    std::function<bool(ScreenStage &, QWidget *)> lastStep = {};
};

template<typename T>
T *topAs(ScreenStage &s)
{
    if (auto *nav = qobject_cast<NavigationController *>(s.top()))
        return qobject_cast<T *>(nav->topViewController());
    return qobject_cast<T *>(s.top());
}

// The live root's two tabs with the me tab not yet shown; the switch shows it.
void meTabRoot(ScreenStage &s)
{
    auto *tabs = new TabBarController;
    tabs->setViewControllers({new FadingNavigationController(new BaseViewController),
                              new FadingNavigationController(new UserMainViewController)});
    s.window->setRootViewController(tabs);
}

// An earlier root as the launch installs it.
void asRoot(ScreenStage &s, ViewController *screen)
{
    s.window->setRootViewController(new FadingNavigationController(screen));
}

// The built form in the form editor, opened from the list.
void openForm(ScreenStage &s)
{
    auto *form = new FormDetailViewController;
    form->setFormId(s.formId);
    form->isShowDetailFromList = true;
    s.push(form);
}
// The form editor's first slot that shows a school, or null.
FormSchoolView *firstFilledSlot(ScreenStage &s)
{
    auto *form = topAs<FormDetailViewController>(s);
    if (!form)
        return nullptr;
    for (FormSchoolView *slot : form->schoolViews())
        if (slot->schInfo())
            return slot;
    return nullptr;
}

void presentWizard(ScreenStage &s)
{
    s.present(new NavigationController(new AINewFormViewController));
}
AINewFormViewController *wizard(ScreenStage &s) { return topAs<AINewFormViewController>(s); }
// The wizard's own controls, each null while the wizard does not show it.
QWidget *startButton(ScreenStage &s)
{
    AINewFormViewController *w = wizard(s);
    return w && w->firstShowView() ? w->firstShowView()->startButton() : nullptr;
}
QWidget *scoreGoOn(ScreenStage &s)
{
    AINewFormViewController *w = wizard(s);
    return w && w->inputVC() ? w->inputVC()->actionButton() : nullptr;
}
FSelectTradeViewController *tradeStep(ScreenStage &s)
{
    AINewFormViewController *w = wizard(s);
    return w ? w->selectTradeVC() : nullptr;
}
bool hasRows(ScreenStage &s)
{
    FSelectTradeViewController *trade = tradeStep(s);
    return trade && trade->rowsView()->rowCount() > 0;
}
// A press as a person's on the list's first row: a click at its middle.
void pressFirstRow(ScreenStage &s)
{
    if (hasRows(s))
        ScreenStage::pressAt(tradeStep(s)->rowsView(), tradeStep(s)->rowsView()->rowRect(0).center());
}

void wizardAtScore(ScreenStage &s)
{
    presentWizard(s);
    s.settle();
    ScreenStage::press(startButton(s));
    s.settle();
}
void wizardAtIndustries(ScreenStage &s)
{
    wizardAtScore(s);
    ScreenStage::press(scoreGoOn(s));
    TestUtil::waitUntil([&] { return hasRows(s); }, 10000);
    s.settle();
}
void wizardAtJobs(ScreenStage &s)
{
    wizardAtIndustries(s);
    pressFirstRow(s);
    TestUtil::waitUntil([&] { return tradeStep(s) && tradeStep(s)->isJobTable; }, 10000);
    s.settle();
}

const QList<Screen> kScreens{
    {"TargetDashboard", [](ScreenStage &s) { s.push(new TargetViewController); }, {}},
    {"RecommendedSchools", [](ScreenStage &s) { s.push(new RecommendSchMajorViewController); }, {}},
    {"RecommendedMajors",
     [](ScreenStage &s) {
         auto *lists = new RecommendSchMajorViewController;
         lists->isShouldOpenMajor = true;
         s.push(lists);
     },
     {}},
    {"SchoolPage",
     [](ScreenStage &s) {
         auto *page = new SchoolViewController;
         page->schId = QStringLiteral("10002");
         page->setHidesBottomBarWhenPushed(true);
         s.push(page);
     },
     {}},
    {"MajorPage",
     [](ScreenStage &s) {
         auto *page = new MajorViewController;
         page->majorId = QStringLiteral("20001");
         page->diplomaType = QStringLiteral("bk");
         s.push(page);
     },
     {}},
    {"SchoolMajorPage",
     [](ScreenStage &s) {
         auto *page = new SchMajViewController;
         page->schId = QStringLiteral("10001");
         page->majorId = QStringLiteral("20001");
         s.push(page);
     },
     {}},
    {"FindSchool", [](ScreenStage &s) { s.push(new SearchSchoolViewController); }, {}},
    {"Search", [](ScreenStage &s) { s.push(new SearchViewController); }, {}},
    {"MajorCatalogue", [](ScreenStage &s) { s.push(new SearchMajorViewController); }, {}},
    {"CareerLibrary", [](ScreenStage &s) { s.push(new CareerMainViewController); }, {}},
    {"CareerList",
     [](ScreenStage &s) {
         auto *list = new CareerListViewController;
         list->dataTyle = QStringLiteral("salary");
         s.push(list);
     },
     {}},
    {"Career",
     [](ScreenStage &s) {
         auto *career = new CareerViewController;
         career->zhinengId = QStringLiteral("30001");
         s.push(career);
     },
     {}},
    {"PersonalityTest", [](ScreenStage &s) { s.push(new TestMainViewController); }, {}},
    {"PersonalityResult",
     [](ScreenStage &s) {
         auto *result = new TestResultViewController;
         result->finalResultString = QStringLiteral("INTJ");
         s.push(result);
     },
     {}},
    {"Collections", [](ScreenStage &s) { s.push(new CollectMainViewController); }, {}},
    {"FormList", [](ScreenStage &s) { s.push(new FormListViewController); }, {}},
    {"Form", openForm, {}},
    // The slot's detail as the form editor opens it on a tap of its first slot that holds a school:
    // given the slot's majors, asked for their figures, then pushed.
    {"SlotDetail",
     [](ScreenStage &s) {
         if (FormSchoolView *slot = firstFilledSlot(s))
             slot->clickSchool();
     },
     [](ScreenStage &s) {
         openForm(s);
         s.settle();
     }},
    {"SchoolPicker",
     [](ScreenStage &s) {
         auto *picker = new FormSelectSchoolViewController;
         picker->batch = QStringLiteral("bk1");
         picker->paramWenli = QStringLiteral("li");
         picker->paramScore = QStringLiteral("650");
         picker->paramLocName = QStringLiteral("北京");
         s.push(picker);
     },
     {}},
    {"MajorPicker",
     [](ScreenStage &s) {
         auto *picker = new FormSelectMajorViewController;
         picker->schoolId = QStringLiteral("10001");
         picker->batch = QStringLiteral("bk1");
         picker->paramWl = QStringLiteral("li");
         picker->paramScore = QStringLiteral("650");
         picker->paramLocName = QStringLiteral("北京");
         s.push(picker);
     },
     {}},
    {"WizardIntro", presentWizard, {}},
    {"WizardScore", [](ScreenStage &s) { ScreenStage::press(startButton(s)); },
     [](ScreenStage &s) {
         presentWizard(s);
         s.settle();
     }},
    {"WizardIndustries", [](ScreenStage &s) { ScreenStage::press(scoreGoOn(s)); }, wizardAtScore},
    // The answer first moves the chosen industry up and fades the industries, then shows the jobs.
    {"WizardJobs", pressFirstRow, wizardAtIndustries,
     [](ScreenStage &s, QWidget *painted) {
         FSelectTradeViewController *trade = tradeStep(s);
         return trade && trade->jobTitleLabel() && painted == trade->rowsView();
     }},
    {"WizardAnalysis", pressFirstRow, wizardAtJobs},
    {"MeTab", [](ScreenStage &s) { qobject_cast<TabBarController *>(s.window->rootViewController())->setSelectedIndex(1); }, meTabRoot},
    {"Settings", [](ScreenStage &s) { s.push(new SettingViewController); }, {}},
    {"SignIn", [](ScreenStage &s) { s.present(new NavigationController(new LoginViewController)); }, {}},
    {"Register", [](ScreenStage &s) { s.present(new NavigationController(new RegisterViewController)); }, {}},
    {"HomeTab", [](ScreenStage &s) { asRoot(s, new WellViewController); }, {}},
    {"MarketHome", [](ScreenStage &s) { asRoot(s, new MarketViewController); }, {}},
    {"ToolsHome", [](ScreenStage &s) { asRoot(s, new ToolsMainViewController); }, {}},
    {"BannerHome", [](ScreenStage &s) { asRoot(s, new HomeViewController); }, {}},
    {"ScoreHome", [](ScreenStage &s) { asRoot(s, new HomeV2ViewController); }, {}},
    {"SelectScreen", [](ScreenStage &s) { s.push(new SelectMainViewController); }, {}},
};

ScreenStage *g_stage = nullptr;
std::string g_stageError;

ScreenStage *stage()
{
    if (!g_stage && g_stageError.empty()) {
        g_stage = new ScreenStage;
        g_stageError = g_stage->setUp();
    }
    return g_stageError.empty() ? g_stage : nullptr;
}

// The screen's requests and frames, and whether it paints after its last answer.
struct Learnt
{
    QList<FakeServer::Request> requests;
    std::vector<int> after; // for each request, the answers in before the screen sent it
    QList<DrawnFloorWindow::Frame> frames;
    bool paintsAfterLast = true;
};

// Opens the screen until its requests stop changing (the book keeps each new one's answer), then once
// more with the answers handed out one at a time, recording its drawing after each.
std::string learn(ScreenStage &s, const Screen &screen, Learnt &out)
{
    s.book->setLearning(true);
    // Under valgrind the waits for quiet last longer, or a slow paint would be taken for the end.
    const int scale = OpenStretch::waitScale();
    int previous = -1;
    for (int round = 0; round < 4; ++round) {
        s.reset();
        if (screen.before)
            screen.before(s);
        s.settle(scale);
        const int before = s.server.requestCount();
        screen.open(s);
        s.settle(scale);
        const int sent = s.server.requestCount() - before;
        if (sent == previous && round >= 1)
            break;
        previous = sent;
    }
    s.book->setLearning(false);

    s.reset();
    if (screen.before)
        screen.before(s);
    s.settle(scale);
    constexpr int kPaceMs = 300;
    s.book->setPace(kPaceMs * scale);
    const int before = s.server.requestCount();
    s.watch->take();
    screen.open(s);
    for (int step = 0; step < 60; ++step) {
        // Quiet: nothing painted for 100 ms, no answer handed out meanwhile.
        int paints = -1, released = -1;
        QElapsedTimer quiet;
        quiet.start();
        TestUtil::waitUntil([&] {
            if (s.watch->paints != paints || s.book->released() != released) {
                paints = s.watch->paints;
                released = s.book->released();
                quiet.restart();
            }
            return quiet.elapsed() >= 100 * scale;
        }, 5000 * scale);
        const int answers = s.book->released();
        const QRegion region = s.watch->take();
        if (!region.isEmpty()) {
            s.watch->setWindow(nullptr); // render's own paints are not the screen's
            out.frames.append({DrawnRecording::of(*s.window), region, answers});
            s.watch->setWindow(s.window.get());
        }
        const int asked = s.server.requestCount() - before;
        if (answers >= asked && NetworkActivity::shared().count() == 0)
            break;
        TestUtil::waitUntil([&] { return s.book->released() > answers; }, 3000 * scale);
    }
    const std::vector<int> arrivals = s.book->arrivals();
    s.book->setPace(0);
    out.requests = s.server.requests().mid(before);
    if (int(arrivals.size()) != out.requests.size())
        return "the requests (" + std::to_string(out.requests.size()) + ") and their arrivals (" + std::to_string(arrivals.size())
               + ") disagree: " + out.requests.value(0).path.toStdString();
    out.after = arrivals;
    if (out.frames.isEmpty())
        return "the screen painted nothing";
    const int n = int(out.requests.size());
    out.paintsAfterLast = n == 0 || out.frames.last().answers >= n;
    // A frame brings what its answers brought: none waits for more answers than there are.
    for (DrawnFloorWindow::Frame &f : out.frames)
        f.answers = std::min(f.answers, n);
    return {};
}

// How long the network stays idle with no paint before a screen counts as having shown its answers.
constexpr int kQuietAfterIdleMs = 50;

void BM_ScreenOpen(benchmark::State &state, const Screen &screen)
{
    ScreenStage *s = stage();
    if (!s) {
        state.SkipWithError(g_stageError.c_str());
        return;
    }
    Learnt learnt;
    if (const std::string error = learn(*s, screen, learnt); !error.empty()) {
        state.SkipWithError(error.c_str());
        return;
    }
    const QImage screenImage = s->window->grab().toImage();
    // A change meant to keep what a screen shows can be checked against its picture from before.
    if (const QString shots = qEnvironmentVariable("BRIGHTPATH_BENCH_SHOTS"); !shots.isEmpty())
        screenImage.save(shots + QLatin1Char('/') + QLatin1String(screen.name) + QStringLiteral(".png"));
    s->reset();

    DrawnFloorWindow floor;
    floor.frames = learnt.frames;
    floor.resize(s->window->size());
    floor.show();
    floor.showFrame(int(floor.frames.size()) - 1);
    TestUtil::waitUntil([&] { return floor.painted == floor.frames.size() - 1; }, OpenStretch::scaledMs(20000));
    floor.update();
    TestUtil::spin(20);
    const double differing = OpenStretch::differingShare(screenImage, floor.grab().toImage());

    const QList<FakeServer::Request> &requests = learnt.requests;
    const int n = int(requests.size());
    const std::string floorName = std::string(screen.name) + ".floor";
    const std::string openName = std::string(screen.name) + ".open";
    long long openNs = 0, floorNs = 0, wallNs = 0;
    for (auto _ : state) {
        // The floor: each request sent once as many answers are in as the screen had when it sent it,
        // each frame shown once its answers are in.
        int answered = 0, sent = 0, next = 0;
        floor.painted = -1;
        std::function<void()> due;
        due = [&] {
            while (next < floor.frames.size() && floor.frames.at(next).answers <= answered)
                floor.showFrame(next++);
            while (sent < n && learnt.after[size_t(sent)] <= answered) {
                QNetworkReply *reply = OpenStretch::replay(s->manager, s->server.baseUrl(), requests.at(sent++));
                QObject::connect(reply, &QNetworkReply::finished, reply, [&, reply] {
                    benchmark::DoNotOptimize(QJsonDocument::fromJson(reply->readAll()));
                    reply->deleteLater();
                    ++answered;
                    due();
                });
            }
        };
        const Stretch drawn = timed(floorName.c_str(), due, [&] { return answered == n && floor.painted == floor.frames.size() - 1; });
        TestUtil::spin(2);

        if (screen.before)
            screen.before(*s);
        s->settle();
        const int before = s->server.requestCount();
        const int paintsBefore = s->watch->paints;
        s->idlePaints = paintsBefore;
        s->watch->lastStep = screen.lastStep ? [&](QWidget *w) { return screen.lastStep(*s, w); } : std::function<bool(QWidget *)>();
        s->watch->lastStepPaints = 0;
        s->idleClock.restart();
        // The last answer is painted after it came, unless it brought nothing new to the screen (the same
        // counts as stored, say) and the paint of an earlier answer was already done: then the screen has
        // shown its answers once the network has been idle a while with no paint asked for.
        const Stretch opened = timed(openName.c_str(), [&] { screen.open(*s); }, [&] {
            return s->watch->paints > paintsBefore && s->server.requestCount() - before >= n && NetworkActivity::shared().count() == 0
                   && (!learnt.paintsAfterLast || s->watch->paints > s->idlePaints || s->idleClock.elapsed() >= OpenStretch::scaledMs(kQuietAfterIdleMs))
                   && (!screen.lastStep || s->watch->lastStepPaints > 0);
        });
        s->watch->lastStep = {};
        if (drawn.cpuNs < 0 || opened.cpuNs < 0) {
            state.SkipWithError(opened.cpuNs < 0 ? "the screen did not show its answers" : "the floor's requests were not answered or drawn");
            break;
        }
        s->settle();
        s->reset();
        openNs += opened.cpuNs;
        wallNs += opened.wallNs;
        floorNs += drawn.cpuNs;
        state.SetIterationTime(double(opened.cpuNs) / 1e9);
    }
    const double iterations = double(std::max<benchmark::IterationCount>(1, state.iterations()));
    state.counters["open_ms"] = double(openNs) / 1e6 / iterations;
    state.counters["drawn_floor_ms"] = double(floorNs) / 1e6 / iterations;
    state.counters["drawn_ratio"] = floorNs > 0 ? double(openNs) / double(floorNs) : 0;
    state.counters["wall_ms"] = double(wallNs) / 1e6 / iterations;
    state.counters["requests"] = n;
    state.counters["frames"] = double(floor.frames.size());
    state.counters["drawn_differs"] = differing;
}

} // namespace

int main(int argc, char **argv)
{
    BuildPaths::exportToEnvironment(); // where the stand-in server's program is
    for (const Screen &screen : kScreens)
        benchmark::RegisterBenchmark(screen.name, [&screen](benchmark::State &state) { BM_ScreenOpen(state, screen); })
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond)
            ->Iterations(10);
    return BenchSupport::runScreenBenchmarks(argc, argv, Logger::Level::Error, [] {
        delete g_stage;
        g_stage = nullptr;
    });
}
