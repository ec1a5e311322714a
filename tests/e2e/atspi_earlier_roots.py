#!/usr/bin/python3
"""Roads through the earlier roots of the running app (`--root market`, `--root tools`, `--root banner`, `--root score`), pressed and read
through the accessibility bus (AT-SPI) only, under a private X server and D-Bus session.

Usage: atspi_earlier_roots.py APP_BINARY SERVER_BASE_URL HOME_DIR ROOT
ROOT is market, tools, banner, or banner-offline (`--root banner` again with the server stopped: the
content the last launch kept).
Prints "ROAD-OK" when the road passed; on failure "ROAD-FAILED: <step>" and the accessible tree, exit 1.
The X server and bus are set up by atspi_road.py's outer half, which runs this file again inside them.
"""
import json
import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import atspi_road  # noqa: E402  (the shared outer half: Xvfb, D-Bus, retries)

from atspi_road import DISPLAY_LOST, RoadFailure, log  # noqa: E402

STEP_TIMEOUT = 30.0
FIRST_STEP = "the app appears on the accessibility bus with a frame"


def inner(argv):
    import gi
    gi.require_version("Atspi", "2.0")
    import pyatspi
    from gi.repository import GLib

    # A press that opens a screen answers once the screen is built; on a loaded machine that takes
    # longer than the library's default wait of 0.8 s for a reply, which would fail the step.
    pyatspi.setTimeout(int(STEP_TIMEOUT * 1000), -1)

    app_binary, server, home, root = argv
    env = dict(os.environ)
    env.update({
        "QT_QPA_PLATFORM": "xcb",
        "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1",
        "QT_ACCESSIBILITY": "1",
        "QTWEBENGINE_DISABLE_SANDBOX": "1",
        "BRIGHTPATH_HOME": home,
        "BRIGHTPATH_WEB_HOST": server,
        "BRIGHTPATH_API_BASE": server + "api/",
        "BRIGHTPATH_ACCOUNT_SITE": server + "account/",
        "BRIGHTPATH_ACCOUNT_API_HOST": server + "account/",
        "LANG": "zh_CN.UTF-8",
        "LANGUAGE": "zh_CN",
    })
    app_log = open(os.path.join(home, "app.log"), "w")
    launch_root = {"banner-offline": "banner", "select": "score"}.get(root, root)
    proc = subprocess.Popen([app_binary, "--root", launch_root], env=env, stdout=app_log, stderr=subprocess.STDOUT)
    context = GLib.MainContext.default()

    def pump():
        while context.iteration(False):
            pass

    def app_object():
        desktop = pyatspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            try:
                a = desktop.getChildAtIndex(i)
                if a is not None and a.get_process_id() == proc.pid:
                    a.setCacheMask(pyatspi.cache.NONE)
                    return a
            except Exception:
                continue
        return None

    def walk(obj, depth=0):
        yield obj
        if depth > 60:
            return
        try:
            count = obj.childCount
        except Exception:
            return
        for i in range(count):
            try:
                child = obj.getChildAtIndex(i)
            except Exception:
                continue
            if child is not None:
                yield from walk(child, depth + 1)

    def has(obj, state):
        try:
            return obj.getState().contains(state)
        except Exception:
            return False

    def wait_for(what, find, timeout=STEP_TIMEOUT):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            pump()
            if proc.poll() is not None:
                raise RoadFailure("the app ended (%s) while waiting for %s" % (proc.returncode, what))
            found = find()
            if found:
                return found
            time.sleep(0.25)
        raise RoadFailure(what)

    def found_where(roles, name, on_show):
        roles = roles if isinstance(roles, tuple) else (roles,)

        def find():
            top = app_object()
            if top is None:
                return None
            for o in walk(top):
                try:
                    if o.getRole() in roles and o.name == name and on_show(o):
                        return o
                except Exception:
                    continue
            return None
        return find

    def shown(roles, name):
        return found_where(roles, name, lambda o: has(o, pyatspi.STATE_SHOWING))

    def present(roles, name):
        """On its screen, in view or scrolled out of it (a screen reader lists both): an item scrolled out
        is neither visible nor showing to the bus, so it is known by its list being on show."""
        return found_where(roles, name, lambda o: has(o.parent, pyatspi.STATE_SHOWING))

    def object_shown(what, roles, name, timeout=STEP_TIMEOUT):
        return wait_for(what, shown(roles, name), timeout)

    def gone(what, roles, name):
        wait_for(what, lambda: not shown(roles, name)())

    def act(obj, action):
        ai = obj.queryAction()
        names = [ai.getName(i) for i in range(ai.nActions)]
        for i, n in enumerate(names):
            if n.lower() == action.lower():
                ai.doAction(i)
                return
        raise RoadFailure("%r offers no %s action (it has %s)" % (obj.name, action, names))

    def press(what, roles, name):
        act(object_shown(what, roles, name), "Press")

    def settings():
        try:
            with open(os.path.join(home, "settings.json"), encoding="utf-8") as f:
                return json.load(f)
        except (OSError, ValueError):
            return {}

    def dump_tree():
        top = app_object()
        if top is None:
            log("(the app is not on the accessibility bus)")
            return
        for o in walk(top):
            try:
                line = "  %s %r showing=%s" % (o.getRoleName(), o.name, has(o, pyatspi.STATE_SHOWING))
                if o.getRole() in (pyatspi.ROLE_TEXT, pyatspi.ROLE_ENTRY):
                    line += " text=%r" % o.queryText().getText(0, -1)
                if o.getRole() == pyatspi.ROLE_FRAME:
                    line += " active=%s" % has(o, pyatspi.STATE_ACTIVE)
                if has(o, pyatspi.STATE_FOCUSED):
                    line += " FOCUSED"
                log(line)
            except Exception:
                pass

    BUTTON = pyatspi.ROLE_PUSH_BUTTON
    LABEL = pyatspi.ROLE_LABEL
    RADIO = pyatspi.ROLE_RADIO_BUTTON
    ANY_ROLE = tuple(range(0, 200))

    def back_to(what, roles, name):
        press(what + " (back)", BUTTON, "返回")
        object_shown(what, roles, name)

    def market_road():
        step = "no score yet: score entry opens over the market home"
        field = object_shown(step, (pyatspi.ROLE_TEXT, pyatspi.ROLE_ENTRY), "请输入高考总分", 60)
        step = "理科, 江苏 through the picker's index, 400, confirm"
        press(step, BUTTON, "理科")
        press(step, BUTTON, "请选择省份")
        press(step, BUTTON, "索引 J")
        act(object_shown(step, pyatspi.ROLE_LIST_ITEM, "江苏"), "Press")
        object_shown(step + " (score entry shows it)", BUTTON, "江苏")
        field.queryEditableText().setTextContents("400")
        confirm = object_shown(step, BUTTON, "确定")
        wait_for(step + " (confirm enabled)", lambda: has(confirm, pyatspi.STATE_ENABLED))
        act(confirm, "Press")
        wait_for(step + " (placed and closed)", lambda: settings().get("userConfig", {}).get("user_last_score") == "400"
                 and not shown(BUTTON, "确定")())

        step = "the market home: its header button and the two strips of tools"
        object_shown(step, BUTTON, "立即体验")
        for tool in ("查找院校", "院校排行", "分数线查询", "查找专业", "性格测评", "专业排行", "职业库"):
            object_shown(step + " (%s)" % tool, BUTTON, tool)

        step = "查找院校 opens the school finder"
        press(step, BUTTON, "查找院校")
        object_shown(step, LABEL, "找大学")
        back_to(step + ", and back to the market home", BUTTON, "查找院校")

        step = "职业库 opens the career home"
        press(step, BUTTON, "职业库")
        gone(step + " (the market home is covered)", BUTTON, "立即体验")
        back_to(step + ", and back", BUTTON, "职业库")

        step = "分数线查询 opens its page"
        press(step, BUTTON, "分数线查询")
        object_shown(step, LABEL, "分数线查询")
        back_to(step + ", and back", BUTTON, "分数线查询")

        step = "立即体验 opens the target dashboard"
        press(step, BUTTON, "立即体验")
        gone(step + " (the market home is covered)", BUTTON, "查找院校")
        back_to(step + ", and back", BUTTON, "立即体验")

        step = "个人中心 opens the me page"
        press(step, BUTTON, "个人中心")
        gone(step + " (the market home is covered)", BUTTON, "立即体验")

    def tools_road():
        step = "after the start screen, the three tabs"
        tabs = {name: object_shown(step + " (%s)" % name, pyatspi.ROLE_PAGE_TAB, name, 60)
                for name in ("志愿", "工具", "我")}
        wait_for(step + " (志愿 checked)", lambda: has(tabs["志愿"], pyatspi.STATE_CHECKED))

        step = "the tools tab by its own action"
        act(tabs["工具"], "Press")
        wait_for(step, lambda: has(tabs["工具"], pyatspi.STATE_CHECKED))
        for tool in ("查分数线", "找学校", "找专业", "排行榜"):
            object_shown(step + " (%s)" % tool, BUTTON, tool)

        step = "找学校 opens the school finder"
        press(step, BUTTON, "找学校")
        object_shown(step, LABEL, "找大学")
        back_to(step + ", and back to the tools tab", BUTTON, "找学校")

        step = "排行榜 opens its page"
        press(step, BUTTON, "排行榜")
        gone(step + " (the grid is covered)", BUTTON, "找学校")
        back_to(step + ", and back", BUTTON, "排行榜")

        step = "the search button opens the keyword search"
        press(step, BUTTON, "搜索")
        gone(step + " (the grid is covered)", BUTTON, "找学校")

        step = "the me tab"
        act(tabs["我"], "Press")
        wait_for(step, lambda: has(tabs["我"], pyatspi.STATE_CHECKED))

    BANNERS = ("志愿填报指南", "一分一段表", "名校开放日")
    TOOLS = ("查分数", "查院校", "查专业", "排行榜", "测评报告", "院校推荐")
    # Each ranking row's page, named after it; each section's title opens the rankings of its kind.
    RANKS = ("本科院校排行", "专科院校排行", "本科专业排行", "专科专业排行")
    SECTIONS = ("院校排行", "专业排行")
    RANK_ROLES = (pyatspi.ROLE_LIST_ITEM, pyatspi.ROLE_TABLE_CELL)

    def page_title(what, title):
        """An in-app page is on top once it covers the home and its bar reads the page's own title."""
        gone(what + " (the banner home covered)", BUTTON, TOOLS[0])
        return object_shown(what + " (its page: %s)" % title, LABEL, title, 60)

    def leave_page(what):
        press(what + " (back)", BUTTON, "返回")
        object_shown(what + " (the banner home again)", BUTTON, TOOLS[0])

    def banner_home_shown(step):
        for title in BANNERS:
            # A page of the carousel out of view is there all the same, as its dots say.
            wait_for(step + " (banner %s)" % title, lambda t=title: any(
                o.name == "轮播图：" + t for o in walk(app_object()) if o.getRole() == BUTTON))
        wait_for(step + " (the carousel's dots)", lambda: any(
            o.name.endswith("共%d页" % len(BANNERS)) and has(o, pyatspi.STATE_SHOWING) for o in walk(app_object())))
        for tool in TOOLS:
            object_shown(step + " (tool %s)" % tool, BUTTON, tool)
        # The ranking sections run below the fold: there all the same, scrolled to when reached.
        for section in SECTIONS:
            wait_for(step + " (section %s)" % section, present(BUTTON, section + "，查看全部"))
        for rank in RANKS:
            wait_for(step + " (ranking %s)" % rank, present(RANK_ROLES, rank))

    def banner_road():
        step = "the banner home: its carousel, six tools and the ranking sections"
        banner_home_shown(step)

        step = "the carousel's page on show opens its page"
        page = wait_for(step, lambda: next((o for o in walk(app_object()) if o.getRole() == BUTTON
                                            and o.name.startswith("轮播图：") and has(o, pyatspi.STATE_SHOWING)), None))
        title = page.name[len("轮播图："):]
        act(page, "Press")
        page_title(step, title)
        leave_page(step)

        for tool in TOOLS:
            step = "the tool %s opens its page" % tool
            press(step, BUTTON, tool)
            page_title(step, tool)
            leave_page(step)

        for section in SECTIONS:
            step = "the section title %s opens the rankings" % section
            act(wait_for(step, present(BUTTON, section + "，查看全部")), "Press")
            page_title(step, "排行榜")
            leave_page(step)

        for rank in RANKS:
            step = "the ranking row %s opens its page" % rank
            row = wait_for(step, present(RANK_ROLES, rank))
            # A row below the fold is scrolled to as a screen reader brings it into view.
            try:
                row.queryComponent().scrollTo(pyatspi.SCROLL_ANYWHERE)
            except Exception:
                pass
            act(row, "Press")
            page_title(step, rank)
            leave_page(step)

    def banner_offline_road():
        # The server is stopped: what the last launch kept is shown, the same carousel, tools and sections.
        banner_home_shown("with the server stopped, the banner home from what the last launch kept")

    def named_like(roles, part):
        """The first showing object of these roles whose name holds part."""
        roles = roles if isinstance(roles, tuple) else (roles,)

        def find():
            top = app_object()
            if top is None:
                return None
            for o in walk(top):
                try:
                    if o.getRole() in roles and part in (o.name or "") and has(o, pyatspi.STATE_SHOWING):
                        return o
                except Exception:
                    continue
            return None
        return find

    def set_value(what, name, value):
        slider = object_shown(what, pyatspi.ROLE_SLIDER, name)
        slider.queryValue().currentValue = value
        wait_for(what + " (%s at %s)" % (name, value), lambda: abs(slider.queryValue().currentValue - value) < 0.5)

    def type_into(what, name, text):
        """Digits typed on the keyboard into the field, as a person types them."""
        field = object_shown(what, (pyatspi.ROLE_TEXT, pyatspi.ROLE_ENTRY), name)
        field.queryComponent().grabFocus()
        wait_for(what + " (%s focused)" % name, lambda: has(field, pyatspi.STATE_FOCUSED))
        for ch in text:
            pyatspi.Registry.generateKeyboardEvent(ord(ch), None, pyatspi.KEY_SYM)
        wait_for(what + " (%s reads %s)" % (name, text), lambda: field.queryText().getText(0, -1) == text)

    def press_enabled(what, name):
        button = object_shown(what, BUTTON, name)
        wait_for(what + " (%s enabled)" % name, lambda: has(button, pyatspi.STATE_ENABLED))
        act(button, "Press")

    def score_road():
        user = lambda: settings().get("userConfig", {})

        step = "no track yet: the wizard opens at its first step over the score home"
        object_shown(step, BUTTON, "高考省份：河南", 60)
        step = "理科 and 确定: the track is stored, the wizard closes and the card shows the add-score button"
        track = object_shown(step, (BUTTON, pyatspi.ROLE_CHECK_BOX, pyatspi.ROLE_TOGGLE_BUTTON), "理科")
        ai = track.queryAction()
        names = [ai.getName(i).lower() for i in range(ai.nActions)]
        act(track, "Press" if "press" in names else "Toggle")
        wait_for(step + " (理科 checked)", lambda: has(track, pyatspi.STATE_CHECKED))
        press_enabled(step, "确定")
        wait_for(step, lambda: user().get("user_wenli") == "li")
        object_shown(step, BUTTON, "添加成绩")
        object_shown(step + " (the batch lines)", LABEL, "一本")

        step = "添加成绩 opens the wizard at the score (step 3)"
        press(step, BUTTON, "添加成绩")
        type_into(step, "输入分数", "560")
        type_into(step, "年级排名", "12")
        type_into(step, "年级人数", "300")
        press_enabled(step, "确定")
        step = "the score is saved and drawn as one column; the wizard goes on at the shares (step 5)"
        wait_for(step, named_like((BUTTON, pyatspi.ROLE_CHECK_BOX, pyatspi.ROLE_TOGGLE_BUTTON), "第12名，560分"))
        set_value(step, "重点本科院校占比", 20)
        set_value(step, "本科院校占比", 60)
        press_enabled(step, "确定")
        step = "the shares are saved: the analysis report opens in the in-app page"
        gone(step + " (the score home is covered)", BUTTON, "我适合什么专业")
        wait_for(step, lambda: user().get("user_school_no_bk_ratio") == "false")
        back_to(step + ", and back", BUTTON, "我适合什么专业")
        step = "the guide shown once after the wizard: two presses close it"
        # A press is a short animated click: the second waits for the second picture, or both merge.
        press(step, BUTTON, "关闭提示")
        object_shown(step + " (the second picture)", pyatspi.ROLE_IMAGE, "左右滑动查看每次成绩")
        press(step, BUTTON, "关闭提示")
        gone(step, BUTTON, "关闭提示")

        step = "the recommended-school count in the recommendation half"
        wait_for(step, named_like(BUTTON, "可选学校"))

        step = "立即设置 opens the dream-school picker with its suggestions"
        press(step, BUTTON, "设置梦想院校")
        choose = wait_for(step, named_like(BUTTON, "设为梦想院校"))
        school = choose.name[1:-len("设为梦想院校")]
        act(choose, "Press")
        step = "the choice is stored and the score home shows it with its dashed line"
        object_shown(step, BUTTON, "我适合什么专业")
        wait_for(step, lambda: user().get("user_dream_sch_name") == school)
        object_shown(step, LABEL, "梦想院校: " + school)
        wait_for(step + " (the line)", named_like(tuple(range(0, 200)), "梦想院校平均分"))

        step = "the edit pop-up opens the picker again, with its search bar"
        press(step, BUTTON, "编辑成绩")
        press(step, BUTTON, "设置梦想院校")
        object_shown(step, (pyatspi.ROLE_TEXT, pyatspi.ROLE_ENTRY), "搜索院校名称")
        back_to(step + ", and back to the score home", BUTTON, "我适合什么专业")

        step = "成绩分析报告 opens the analysis page"
        press(step, BUTTON, "成绩分析报告")
        gone(step + " (the score home is covered)", BUTTON, "我适合什么专业")
        back_to(step + ", and back", BUTTON, "我适合什么专业")

        step = "the recommendation half switches to the select tab"
        act(wait_for(step, named_like(BUTTON, "可选学校")), "Press")
        select = object_shown(step, pyatspi.ROLE_PAGE_TAB, "选学校")
        wait_for(step + " (选学校 checked)", lambda: has(select, pyatspi.STATE_CHECKED))
        step = "the select screen offers its guide (not the first-use overlay): two presses walk it through"
        object_shown(step + " (the first picture)", pyatspi.ROLE_IMAGE, "点下面的按钮设置筛选条件")
        press(step, BUTTON, "挑选引导，轻点继续")
        object_shown(step + " (the second picture)", pyatspi.ROLE_IMAGE, "点上面的按钮排序，左右滑动切换学校、专业和志愿")
        press(step, BUTTON, "挑选引导，轻点继续")
        gone(step, BUTTON, "挑选引导，轻点继续")
        gone(step + " (no overlay)", BUTTON, "去挑选学校")

        step = "the select screen shows its three tabs with the counts of its lists"
        wait_for(step, named_like(pyatspi.ROLE_PAGE_TAB, "学校 ("))
        wait_for(step + " (the schools counted)",
                 lambda: (lambda t: t and t.name != "学校 (0)" and t)(named_like(pyatspi.ROLE_PAGE_TAB, "学校 (")()))
        wait_for(step, named_like(pyatspi.ROLE_PAGE_TAB, "专业 ("))
        wait_for(step, named_like(pyatspi.ROLE_PAGE_TAB, "志愿 ("))

        step = "the school panel's score list holds the score the score home saved, chosen"
        press(step, BUTTON, "筛选学校（已选2项 / 共9项）")
        saved = object_shown(step, RADIO, "560分，第12名")
        wait_for(step + " (chosen)", lambda: has(saved, pyatspi.STATE_CHECKED))
        step = "工科 and 确定 ask for the schools with that score: fewer, and every row has its chance"
        schools_tab = lambda: named_like(pyatspi.ROLE_PAGE_TAB, "学校 (")()
        before = schools_tab().name
        engineering = object_shown(step, pyatspi.ROLE_CHECK_BOX, "工科")
        act(engineering, "Toggle")
        wait_for(step + " (工科 checked)", lambda: has(engineering, pyatspi.STATE_CHECKED))
        press(step, BUTTON, "确定")
        gone(step + " (the panel closed)", BUTTON, "确定")
        wait_for(step + " (not " + before + ")", lambda: (lambda t: t and t.name != before and t)(schools_tab()))

        def rows_with_chances():
            top = app_object()
            names = [o.name for o in walk(top) if "，录取概率" in (o.name or "") and has(o, pyatspi.STATE_SHOWING)]
            return names and all(not n.endswith("录取概率-") for n in names) and names
        wait_for(step, rows_with_chances)

    def select_road():
        app = lambda: settings().get("AppConfig", {})
        tab = lambda part: named_like(pyatspi.ROLE_PAGE_TAB, part)
        SORT = (RADIO, BUTTON, pyatspi.ROLE_CHECK_BOX, pyatspi.ROLE_TOGGLE_BUTTON)

        def sort_by(what, name, before=()):
            """A sort button pressed as a screen reader presses it: it alone reads as chosen afterwards,
            and the sort chosen before does not."""
            button = wait_for(what, named_like(SORT, name))
            act(button, "Press")
            wait_for(what + " (%s chosen)" % name, lambda: has(named_like(SORT, name)(), pyatspi.STATE_CHECKED))
            for other in before:
                wait_for(what + " (%s no longer chosen)" % other,
                         lambda: not has(named_like(SORT, other)(), pyatspi.STATE_CHECKED))

        def first_school_row():
            return named_like(ANY_ROLE, "，录取概率")()

        def counted(part):
            return lambda: (lambda t: t and not t.name.endswith("(0)") and t)(tab(part)())

        step = "a student with a score: the score home, then the select tab of the tab bar"
        object_shown(step, BUTTON, "我适合什么专业", 60)
        select = object_shown(step, pyatspi.ROLE_PAGE_TAB, "选学校")
        act(select, "Press")
        wait_for(step + " (选学校 checked)", lambda: has(select, pyatspi.STATE_CHECKED))

        step = "first use: the overlay with its two buttons"
        object_shown(step, BUTTON, "去挑选专业")
        wait_for(step, lambda: app().get("app_guide_select_mask") == "YES")
        step = "去挑选专业 shows the major page and hides the overlay"
        press(step, BUTTON, "去挑选专业")
        gone(step, BUTTON, "去挑选专业")
        wait_for(step, counted("专业 ("))
        wait_for(step + " (专业 selected)", lambda: has(tab("专业 (")(), pyatspi.STATE_SELECTED))

        step = "each tab shows the count of its list from the stand-in server"
        wait_for(step, counted("学校 ("))
        wait_for(step, counted("志愿 ("))
        step = "the major page's sorts: 就业面 and back to 五年后月薪"
        sort_by(step, "就业面", before=("专业名称",))
        sort_by(step, "五年后月薪", before=("就业面",))

        step = "the wish tab shows the wish page with its sorts"
        act(wait_for(step, tab("志愿 (")), "Press")
        wait_for(step + " (志愿 selected)", lambda: has(tab("志愿 (")(), pyatspi.STATE_SELECTED))
        sort_by(step, "录取平均分")

        step = "the school tab, its ranking sort, and a row opening the school's page"
        act(wait_for(step, tab("学校 (")), "Press")
        wait_for(step + " (学校 selected)", lambda: has(tab("学校 (")(), pyatspi.STATE_SELECTED))
        by_chance = wait_for(step, first_school_row).name
        sort_by(step, "按综合排名", before=("按录取概率",))
        wait_for(step + " (the list asked for again by ranking: not " + by_chance + " first)",
                 lambda: (lambda r: r and r.name != by_chance and r)(first_school_row()))
        row = wait_for(step, first_school_row)
        school = row.name.split("，")[0]
        act(row, "Press")
        gone(step + " (the select screen is covered)", SORT, "按综合排名")
        back_to(step + ", and back (" + school + ")", SORT, "按综合排名")

        step = "the filter button opens the school panel"
        # Back from the school's page, the tabs show again with the screen under the bar.
        before = wait_for(step, tab("学校 (")).name
        press(step, BUTTON, "筛选学校（已选2项 / 共9项）")
        teacher = object_shown(step, pyatspi.ROLE_CHECK_BOX, "师范")
        object_shown(step, pyatspi.ROLE_SLIDER, "录取概率下限")
        step = "a school type and 确定 narrow the school list and close the panel"
        act(teacher, "Toggle")
        wait_for(step + " (师范 checked)", lambda: has(teacher, pyatspi.STATE_CHECKED))
        press(step, BUTTON, "确定")
        object_shown(step + " (three conditions)", BUTTON, "筛选学校（已选3项 / 共9项）")
        wait_for(step + " (not " + before + ")",
                 lambda: (lambda t: t and t.name != before and t)(tab("学校 (")()))
        gone(step + " (the panel closed)", BUTTON, "确定")
        object_shown(step, SORT, "按综合排名")

    step = FIRST_STEP
    try:
        wait_for(step, lambda: next((o for o in (app_object() and walk(app_object()) or [])
                                     if o.getRole() == pyatspi.ROLE_FRAME), None), 60)
        {"market": market_road, "tools": tools_road, "banner": banner_road,
         "banner-offline": banner_offline_road,
         "score": score_road, "select": select_road}[root]()
        log("ROAD-OK")
        return 0
    except RoadFailure as failure:
        app_log.flush()
        with open(os.path.join(home, "app.log"), errors="replace") as f:
            if step == FIRST_STEP and "could not connect to display" in f.read():
                return DISPLAY_LOST
        log("ROAD-FAILED:", failure)
        dump_tree()
        return 1
    finally:
        proc.terminate()
        try:
            proc.wait(timeout=10)
        except subprocess.TimeoutExpired:
            proc.kill()
        app_log.close()


if __name__ == "__main__":
    if os.environ.get("BP_ATSPI_INNER"):
        sys.exit(inner(sys.argv[1:]))
    # The outer half re-runs "its own file" inside the private X server and bus: that is this one.
    atspi_road.__file__ = os.path.abspath(__file__)
    sys.exit(atspi_road.outer(sys.argv[1:]))
