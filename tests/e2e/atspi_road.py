#!/usr/bin/python3
"""Drives the running app through the accessibility bus (AT-SPI), as a screen reader or UI automation
reaches a Qt program on Linux, under a private X server and a private D-Bus session.

Usage: atspi_road.py APP_BINARY SERVER_BASE_URL HOME_DIR [ROAD]
ROAD is "score" (the default: a home past the first run, without a score) or "first-run" (a fresh
home: the welcome panel, the whole wizard, its form named and kept, home; a new account registered with
the SMS code the stand-in server printed (its console is read from the file named by
BRIGHTPATH_ROAD_SERVER_CONSOLE), the form list, a form by hand through its school and major pickers;
then the careers, a school's page through its tabs, the dashboard's screens, the me tab's screens).
Prints one line "ROAD-OK" when the whole road passed; on failure prints "ROAD-FAILED: <step>" and
the accessible tree of the app, and exits 1. Every wait polls a state with a time limit.
"""
import json
import os
import random
import re
import socket
import subprocess
import sys
import time

STEP_TIMEOUT = 30.0
FIRST_STEP = "the app appears on the accessibility bus with a frame"


def log(*parts):
    print(*parts, flush=True)


class RoadFailure(Exception):
    pass


# ---------------------------------------------------------------- outer half: X server and D-Bus

def read_line_from(fd, timeout):
    deadline = time.monotonic() + timeout
    data = b""
    os.set_blocking(fd, False)
    while time.monotonic() < deadline:
        try:
            chunk = os.read(fd, 4096)
        except BlockingIOError:
            chunk = None
        if chunk:
            data += chunk
            if b"\n" in data:
                return data.split(b"\n", 1)[0].decode().strip()
        elif chunk == b"":
            break
        time.sleep(0.02)
    raise RoadFailure("no answer from a helper that should have printed its address")


def wait_for_x_socket(number, server, timeout):
    path = "/tmp/.X11-unix/X%d" % number
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        if server.poll() is not None:
            return False
        try:
            with socket.socket(socket.AF_UNIX, socket.SOCK_STREAM) as s:
                s.connect(path)
                return True
        except OSError:
            time.sleep(0.05)
    return False


DISPLAY_LOST = 3  # the app could not reach its X server: a fresh one is tried


def outer(argv):
    for attempt in range(3):
        code = one_session(argv)
        if code != DISPLAY_LOST:
            return code
        log("the app could not reach its X server; starting a fresh one")
    return 1


def one_session(argv):
    children = []
    xvfb_log = None
    try:
        # A private X server, on a display number far from the usual ones (other programs on this
        # machine may start theirs on :0 and up), ready once its socket answers.
        xvfb_log = open(os.path.join(argv[2], "xvfb.log"), "w")
        display = None
        for attempt in range(8):
            number = random.randint(200, 899)
            if os.path.exists("/tmp/.X%d-lock" % number):
                continue
            xvfb = subprocess.Popen(["Xvfb", ":%d" % number, "-screen", "0", "800x1000x24", "-nolisten", "tcp"],
                                    stdout=xvfb_log, stderr=subprocess.STDOUT)
            if wait_for_x_socket(number, xvfb, 20):
                children.append(xvfb)
                display = ":%d" % number
                break
            xvfb.kill()
            xvfb.wait()
        if display is None:
            raise RoadFailure("no X server could be started")

        env = dict(os.environ)
        env["DISPLAY"] = display
        env.pop("WAYLAND_DISPLAY", None)
        # A private session bus; the accessibility bus and its registry are started on demand by it.
        r, w = os.pipe()
        dbus = subprocess.Popen(["dbus-daemon", "--session", "--nofork", "--print-address=%d" % w],
                                pass_fds=[w], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        children.append(dbus)
        os.close(w)
        env["DBUS_SESSION_BUS_ADDRESS"] = read_line_from(r, 20)
        os.close(r)
        env["BP_ATSPI_INNER"] = "1"
        inner_run = subprocess.run([sys.executable, os.path.abspath(__file__)] + argv, env=env)
        if inner_run.returncode != 0:
            log("X server:", "running" if children[0].poll() is None else "ended (%s)" % children[0].returncode)
        return inner_run.returncode
    except RoadFailure as failure:
        log("ROAD-FAILED:", failure)
        return 1
    finally:
        for child in reversed(children):
            child.terminate()
        if xvfb_log is not None:
            xvfb_log.close()
        for child in reversed(children):
            try:
                child.wait(timeout=10)
            except subprocess.TimeoutExpired:
                child.kill()


# ---------------------------------------------------------------- inner half: the app and the road

def inner(argv):
    import gi
    gi.require_version("Atspi", "2.0")
    import pyatspi
    from gi.repository import GLib

    # A press that opens a screen answers once the screen is built; on a loaded machine that takes
    # longer than the library's default wait of 0.8 s for a reply, which would fail the step.
    pyatspi.setTimeout(int(STEP_TIMEOUT * 1000), -1)

    app_binary, server, home = argv[:3]
    road = argv[3] if len(argv) > 3 else "score"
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
    proc = subprocess.Popen([app_binary], env=env, stdout=app_log, stderr=subprocess.STDOUT)
    heard = []  # (role, name) of objects that appeared as alerts

    seen = []

    def on_event(event):
        try:
            source = event.source
            seen.append((event.type, event.detail1, source.getRoleName() if source is not None else None,
                         source.name if source is not None else None))
            if source is not None and source.getRole() == pyatspi.ROLE_ALERT and event.detail1 == 1:
                heard.append(source.name)
        except Exception:
            pass

    pyatspi.Registry.registerEventListener(on_event, "object:state-changed:showing")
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
                    # Fresh answers from the app every time: cached states would still show screens
                    # that are gone.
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

    def wait_for(what, find, timeout=STEP_TIMEOUT, walks=True):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            pump()
            if proc.poll() is not None:
                raise RoadFailure("the app ended (%s) while waiting for %s" % (proc.returncode, what))
            found = find()
            if found:
                return found
            # A search of the tree is a burst of calls into the app; leave its event loop time for
            # its own timers between two searches, as a screen reader does.
            time.sleep(0.25 if walks else 0.05)
        raise RoadFailure(what)

    def shown(role, name, prefix=False):
        def named(o):
            return o.name.startswith(name) if prefix else o.name == name

        def find():
            root = app_object()
            if root is None:
                return None
            for o in walk(root):
                try:
                    roles = role if isinstance(role, tuple) else (role,)
                    if o.getRole() in roles and named(o) and has(o, pyatspi.STATE_SHOWING):
                        return o
                except Exception:
                    continue
            return None
        return find

    def object_shown(what, role, name, timeout=STEP_TIMEOUT, prefix=False):
        return wait_for(what, shown(role, name, prefix), timeout)

    def act(obj, action):
        ai = obj.queryAction()
        names = [ai.getName(i) for i in range(ai.nActions)]
        for i, n in enumerate(names):
            if n.lower() == action.lower():
                ai.doAction(i)
                return
        raise RoadFailure("%r offers no %s action (it has %s)" % (obj.name, action, names))

    def key(keysym):
        pyatspi.Registry.generateKeyboardEvent(keysym, None, pyatspi.KEY_SYM)

    def settings():
        try:
            with open(os.path.join(home, "settings.json"), encoding="utf-8") as f:
                return json.load(f)
        except (OSError, ValueError):
            return {}

    def dump_tree():
        root = app_object()
        if root is None:
            log("(the app is not on the accessibility bus)")
            return
        for o in walk(root):
            try:
                log("  %s %r showing=%s" % (o.getRoleName(), o.name, has(o, pyatspi.STATE_SHOWING)))
            except Exception:
                pass

    state = {"step": "start"}

    def at(name):
        state["step"] = name
        return name

    def score_road():
        step = at(FIRST_STEP)
        frame = wait_for(step, lambda: next((o for o in (app_object() and walk(app_object()) or [])
                                              if o.getRole() == pyatspi.ROLE_FRAME), None), 60)

        step = at("launch without a score: score entry opens over the home tab")
        field = object_shown(step, (pyatspi.ROLE_TEXT, pyatspi.ROLE_ENTRY), "请输入高考总分", 60)

        step = at("文科 by keyboard: focus in the field, Tab twice, Space")
        field.queryComponent().grabFocus()
        wait_for(step + " (field focused)", lambda: has(field, pyatspi.STATE_FOCUSED))
        li = object_shown(step, pyatspi.ROLE_PUSH_BUTTON, "理科")
        wen = object_shown(step, pyatspi.ROLE_PUSH_BUTTON, "文科")
        key(0xff09)  # Tab
        wait_for(step + " (理科 focused)", lambda: has(li, pyatspi.STATE_FOCUSED))
        key(0xff09)
        wait_for(step + " (文科 focused)", lambda: has(wen, pyatspi.STATE_FOCUSED))
        key(0x20)  # Space
        wait_for(step + " (文科 checked)", lambda: has(wen, pyatspi.STATE_CHECKED) and not has(li, pyatspi.STATE_CHECKED))

        step = at("江苏 in the picker through its index")
        act(object_shown(step, pyatspi.ROLE_PUSH_BUTTON, "请选择省份"), "Press")
        act(object_shown(step, pyatspi.ROLE_PUSH_BUTTON, "索引 J"), "Press")
        act(object_shown(step, pyatspi.ROLE_LIST_ITEM, "江苏"), "Press")
        object_shown(step + " (score entry shows it)", pyatspi.ROLE_PUSH_BUTTON, "江苏")

        step = at("400 through accessibility, confirm")
        field.queryEditableText().setTextContents("400")
        confirm = object_shown(step, pyatspi.ROLE_PUSH_BUTTON, "确定")
        wait_for(step + " (confirm enabled)", lambda: has(confirm, pyatspi.STATE_ENABLED))
        act(confirm, "Press")
        step = at("the placement stored and score entry closed over home")
        # Score entry has left once its confirm button is gone (its slide is over).
        wait_for(step, lambda: settings().get("userConfig", {}).get("user_last_score") == "400"
                 and not shown(pyatspi.ROLE_PUSH_BUTTON, "确定")())
        user = settings().get("userConfig", {})
        log("PLACED", json.dumps({k: user.get(k) for k in ("batch", "user_last_score", "user_wenli")},
                                 ensure_ascii=False))

        step = at("the two tabs, home shown and checked")
        home_tab = object_shown(step, pyatspi.ROLE_PAGE_TAB, "首页")
        me_tab = object_shown(step, pyatspi.ROLE_PAGE_TAB, "我的")
        wait_for(step, lambda: has(home_tab, pyatspi.STATE_CHECKED) and not has(me_tab, pyatspi.STATE_CHECKED))

        step = at("the me tab by its own action")
        act(me_tab, "Toggle")
        wait_for(step, lambda: has(me_tab, pyatspi.STATE_CHECKED) and not has(home_tab, pyatspi.STATE_CHECKED))
        step = at("back to the home tab by its own action")
        act(home_tab, "Press")
        wait_for(step, lambda: has(home_tab, pyatspi.STATE_CHECKED) and not has(me_tab, pyatspi.STATE_CHECKED))

        step = at("score entry again from the home grid's dashboard, its score tile")
        act(object_shown(step, pyatspi.ROLE_LIST_ITEM, "院校专业推荐"), "Press")
        wait_for(step + " (the dashboard covers home)", lambda: not shown(pyatspi.ROLE_LIST_ITEM, "院校专业推荐")())

        step = at("600 in 江苏 is refused and its message announced")
        act(object_shown(step, pyatspi.ROLE_PUSH_BUTTON, "高考成绩 ", prefix=True), "Press")
        field = object_shown(step, (pyatspi.ROLE_TEXT, pyatspi.ROLE_ENTRY), "请输入高考总分")
        field.queryEditableText().setTextContents("600")
        wait_for(step + " (the field holds 600)", lambda: field.queryText().getText(0, -1) == "600", 10)
        confirm = object_shown(step, pyatspi.ROLE_PUSH_BUTTON, "确定")
        wait_for(step + " (confirm enabled)", lambda: has(confirm, pyatspi.STATE_ENABLED))
        act(confirm, "Press")
        # Listened for, not searched: the alert is read out from the event a screen reader gets.
        wait_for(step, lambda: "请输入正确的分数" in heard, 15, walks=False)
        if settings().get("userConfig", {}).get("user_last_score") != "400":
            raise RoadFailure(step + " (the refused score was stored)")
        log("HEARD", json.dumps(heard, ensure_ascii=False))
        log("ROAD-OK")
        return 0

    def first_run_road():
        step = at(FIRST_STEP)
        wait_for(step, lambda: next((o for o in (app_object() and walk(app_object()) or [])
                                     if o.getRole() == pyatspi.ROLE_FRAME), None), 60)

        step = at("the first run offers the wizard")
        act(object_shown(step, pyatspi.ROLE_PUSH_BUTTON, "开始智能填报", 60), "Press")

        step = at("the wizard's score step: 理科, 江苏 through the picker's index, 400")
        field = object_shown(step, (pyatspi.ROLE_TEXT, pyatspi.ROLE_ENTRY), "请输入高考总分", 60)
        act(object_shown(step, pyatspi.ROLE_PUSH_BUTTON, "理科"), "Press")
        act(object_shown(step, pyatspi.ROLE_PUSH_BUTTON, "请选择省份"), "Press")
        act(object_shown(step, pyatspi.ROLE_PUSH_BUTTON, "索引 J"), "Press")
        act(object_shown(step, pyatspi.ROLE_LIST_ITEM, "江苏"), "Press")
        object_shown(step + " (the step shows it)", pyatspi.ROLE_PUSH_BUTTON, "江苏")
        field.queryEditableText().setTextContents("400")
        confirm = object_shown(step, pyatspi.ROLE_PUSH_BUTTON, "确定")
        wait_for(step + " (confirm enabled)", lambda: has(confirm, pyatspi.STATE_ENABLED))
        act(confirm, "Press")

        # The industry list changes to the jobs of the chosen one (its scroll bar comes and goes).
        step = at("an industry, then a job of it")
        act(object_shown(step, pyatspi.ROLE_PUSH_BUTTON, "IT·互联网·通信", 30), "Press")
        act(object_shown(step, pyatspi.ROLE_PUSH_BUTTON, "软件开发工程师", 30), "Press")

        step = at("the analysis runs its course and asks for a priority")
        act(object_shown(step, pyatspi.ROLE_PUSH_BUTTON, "院校优先：先选好学校，再选专业", 120), "Press")

        step = at("the built form opens in the editor, named and kept")
        done = object_shown(step, pyatspi.ROLE_PUSH_BUTTON, "完成，并返回首页", 60)
        # Its slots read their filing lines.
        wait_for(step + " (a slot with its school)", lambda: any(
            "投档线" in o.name and "-年" not in o.name for o in walk(app_object())
            if has(o, pyatspi.STATE_SHOWING)))
        act(done, "Press")
        name_field = object_shown(step + " (the name prompt)", (pyatspi.ROLE_TEXT, pyatspi.ROLE_ENTRY),
                                  "志愿表名称")
        wait_for(step + " (a name offered)", lambda: name_field.queryText().getText(0, -1) != "", 10)
        act(object_shown(step + " (the name prompt)", pyatspi.ROLE_PUSH_BUTTON, "确定"), "Press")

        step = at("home, with the form counted and no alert about it")
        object_shown(step, pyatspi.ROLE_PAGE_TAB, "首页", 60)
        object_shown(step, (pyatspi.ROLE_LABEL, pyatspi.ROLE_PUSH_BUTTON), "我有1份志愿表", 60)
        # The campaign pop-up, when the server has one, is closed by its own button.
        close = shown(pyatspi.ROLE_PUSH_BUTTON, "关闭")()
        if close is not None:
            act(close, "Press")
            wait_for(step + " (the pop-up closed)", lambda: not shown(pyatspi.ROLE_PUSH_BUTTON, "关闭")())
        for bad in ("志愿表没有保存", "登录已失效，请重新登录"):
            if bad in heard or shown((pyatspi.ROLE_ALERT, pyatspi.ROLE_DIALOG, pyatspi.ROLE_LABEL), bad)():
                raise RoadFailure(step + " (%s was shown)" % bad)
        signed_in_forms()
        hand_made_form()
        live_screens()
        user = settings().get("userConfig", {})
        log("FIRST-RUN", json.dumps({k: user.get(k) for k in ("user_last_score", "user_wenli",
                                                              "user_form_list_count")}, ensure_ascii=False))
        log("ROAD-OK")
        return 0

    def sms_code(mobile, known):
        """The first SMS code for the number that the server printed after the `known` ones."""
        console = os.environ.get("BRIGHTPATH_ROAD_SERVER_CONSOLE", "")
        if not console:
            raise RoadFailure("no server console to read the SMS code from (BRIGHTPATH_ROAD_SERVER_CONSOLE)")
        pattern = re.compile(r"SMS code for %s: (\d{6})" % re.escape(mobile))

        def codes():
            try:
                with open(console, encoding="utf-8", errors="replace") as f:
                    return pattern.findall(f.read())
            except OSError:
                return []
        if known is None:
            return codes()
        found = wait_for("the SMS code for %s on the server's console" % mobile,
                         lambda: codes()[len(known):], 30, walks=False)
        return found[0]

    def set_text(step, field, text):
        field.queryEditableText().setTextContents(text)
        # A password field reads out as many bullets as it holds characters.
        if field.getRole() == pyatspi.ROLE_PASSWORD_TEXT:
            wait_for(step + " (the field holds it)", lambda: field.queryText().characterCount == len(text), 10,
                     walks=False)
        else:
            wait_for(step + " (the field holds it)", lambda: field.queryText().getText(0, -1) == text, 10,
                     walks=False)

    def signed_in_forms():
        # Signed out, the form line asks for a sign-in first; a new account is registered with the code
        # the server printed, and the form list opens once signed in, holding the form the first run kept.
        step = at("the form line asks for a sign-in; registering a new account")
        act(object_shown(step, (pyatspi.ROLE_LABEL, pyatspi.ROLE_PUSH_BUTTON), "我有1份志愿表"), "Press")
        object_shown(step + " (the sign-in screen)", (pyatspi.ROLE_TEXT, pyatspi.ROLE_ENTRY), "请输入手机号")
        act(object_shown(step + " (its register button)", pyatspi.ROLE_PUSH_BUTTON, "注册"), "Press")
        code_field = object_shown(step + " (the register screen)", (pyatspi.ROLE_TEXT, pyatspi.ROLE_ENTRY),
                                  "请输入短信验证码")
        # Its number field is the only one once the sign-in screen under it has gone from view. The
        # sign-in's painted link is no proof of that: it stops showing as soon as the sliding register
        # screen covers it, while the fields above it still show until the slide ends.
        def only_one_number_field():
            root = app_object()
            if root is None:
                return False
            count = 0
            for o in walk(root):
                try:
                    if o.getRole() in (pyatspi.ROLE_TEXT, pyatspi.ROLE_ENTRY) and o.name == "请输入手机号" \
                            and has(o, pyatspi.STATE_SHOWING):
                        count += 1
                except Exception:
                    continue
            return count == 1
        wait_for(step + " (the sign-in screen covered)", only_one_number_field)
        mobile = "13800138000"
        set_text(step + " (number)", object_shown(step, (pyatspi.ROLE_TEXT, pyatspi.ROLE_ENTRY), "请输入手机号"),
                 mobile)
        known = sms_code(mobile, None)
        ask = object_shown(step + " (ask for a code)", pyatspi.ROLE_PUSH_BUTTON, "获取验证码")
        wait_for(step + " (ask for a code: enabled)", lambda: has(ask, pyatspi.STATE_ENABLED), walks=False)
        act(ask, "Press")
        set_text(step + " (code)", code_field, sms_code(mobile, known))
        set_text(step + " (password)", object_shown(step, (pyatspi.ROLE_TEXT, pyatspi.ROLE_PASSWORD_TEXT,
                                                             pyatspi.ROLE_ENTRY), "请设置6-18位密码"), "road-pass-1")
        act(object_shown(step + " (register)", pyatspi.ROLE_PUSH_BUTTON, "注册"), "Press")
        step = at("signed in, the form list opens with the first run's form uploaded")
        wait_for(step + " (signed in)", lambda: settings().get("userConfig", {}).get("user_didLogin") is True, 30,
                 walks=False)
        object_shown(step, pyatspi.ROLE_PUSH_BUTTON, "添加志愿表", 30)
        object_shown(step + " (its card)", (pyatspi.ROLE_LIST_ITEM, pyatspi.ROLE_PUSH_BUTTON), "智能志愿表", 30,
                     prefix=True)

    def hand_made_form():
        step = at("a form by hand from the form list's add sheet")
        act(object_shown(step, pyatspi.ROLE_PUSH_BUTTON, "添加志愿表"), "Press")
        act(object_shown(step + " (the sheet)", pyatspi.ROLE_PUSH_BUTTON, "手动填报"), "Press")
        step = at("the school picker of slot A, a school of it")
        act(object_shown(step, pyatspi.ROLE_PUSH_BUTTON, "A 添加学校", 60), "Press")
        object_shown(step + " (the picker)", pyatspi.ROLE_LABEL, "选择学校")
        school = wait_for(step + " (a recommended school)", lambda: next(
            (o for o in walk(app_object()) if o.getRole() == pyatspi.ROLE_LIST_ITEM and o.name.endswith("大学")
             and has(o, pyatspi.STATE_SHOWING)), None), 60)
        school_name = school.name
        act(school, "Press")
        step = at("slot A holds the school; its majors")
        slot = object_shown(step, pyatspi.ROLE_PUSH_BUTTON, "A " + school_name, 30, prefix=True)
        act(slot, "Press")
        object_shown(step + " (the slot's page)", pyatspi.ROLE_LABEL, school_name, 30)
        act(object_shown(step + " (its first major)", pyatspi.ROLE_PUSH_BUTTON, "专业一：添加专业"), "Press")
        step = at("the major picker of the slot's school, a major of it")
        object_shown(step, pyatspi.ROLE_LABEL, "选择专业", 30)
        major = wait_for(step + " (a major of the school)", lambda: next(
            (o for o in walk(app_object()) if o.getRole() == pyatspi.ROLE_LIST_ITEM and o.name != "从我的收藏中选择"
             and has(o, pyatspi.STATE_SHOWING)), None), 30)
        major_name = major.name
        act(major, "Press")
        step = at("the slot's page holds the major; back to the editor, whose slot A reads it")
        object_shown(step, (pyatspi.ROLE_FILLER, pyatspi.ROLE_PUSH_BUTTON), "专业一：" + major_name, 30)
        act(object_shown(step + " (back)", pyatspi.ROLE_PUSH_BUTTON, "返回"), "Press")
        wait_for(step, lambda: any(o.getRole() == pyatspi.ROLE_PUSH_BUTTON and o.name.startswith("A " + school_name)
                                   and major_name in o.name and has(o, pyatspi.STATE_SHOWING)
                                   for o in walk(app_object())), 30)

        step = at("the form named and kept; the form list holds both forms, home counts them")
        act(object_shown(step + " (back)", pyatspi.ROLE_PUSH_BUTTON, "返回"), "Press")
        name_field = object_shown(step + " (the name prompt)", (pyatspi.ROLE_TEXT, pyatspi.ROLE_ENTRY), "志愿表名称")
        set_text(step + " (a name)", name_field, "手填志愿表")
        act(object_shown(step + " (the name prompt)", pyatspi.ROLE_PUSH_BUTTON, "确定"), "Press")
        object_shown(step + " (its card)", (pyatspi.ROLE_LIST_ITEM, pyatspi.ROLE_PUSH_BUTTON), "手填志愿表", 30,
                     prefix=True)
        object_shown(step + " (the first run's card)", (pyatspi.ROLE_LIST_ITEM, pyatspi.ROLE_PUSH_BUTTON),
                     "智能志愿表", 30, prefix=True)
        back_to(step, "我有2份志愿表", (pyatspi.ROLE_LABEL, pyatspi.ROLE_PUSH_BUTTON))

    def back_to(step, name, role=pyatspi.ROLE_PUSH_BUTTON, timeout=STEP_TIMEOUT):
        act(object_shown(step + " (back)", pyatspi.ROLE_PUSH_BUTTON, "返回"), "Press")
        object_shown(step + " (back at %s)" % name, role, name, timeout, prefix=True)

    def opens_and_back(step, role, name):
        # A screen opened over this one covers it; its back button brings this one back.
        act(object_shown(step, role, name), "Press")
        wait_for(step + " (covered)", lambda: not shown(role, name)())
        back_to(step, name, role, 60)

    def live_screens():
        # The careers from the home grid: a trade's careers, one career's page and back.
        step = at("the careers from the home grid, a career's page and back")
        act(object_shown(step, pyatspi.ROLE_LIST_ITEM, "查职业"), "Press")
        act(object_shown(step + " (all careers)", pyatspi.ROLE_LIST_ITEM, "全部职业", prefix=True), "Press")
        career = object_shown(step + " (a career)", (pyatspi.ROLE_LIST_ITEM, pyatspi.ROLE_PUSH_BUTTON),
                               "软件开发工程师", 60, prefix=True)
        act(career, "Press")
        object_shown(step + " (its page)", pyatspi.ROLE_LABEL, "软件开发工程师", 60)
        back_to(step, "软件开发工程师", pyatspi.ROLE_LIST_ITEM)
        back_to(step, "全部职业", pyatspi.ROLE_LIST_ITEM)
        back_to(step, "查职业", pyatspi.ROLE_LIST_ITEM)

        # A major from the home grid's catalogue: a category opened, a second category's majors, one
        # major's page and back.
        step = at("a major from the home grid's catalogue, its page and back")
        act(object_shown(step, pyatspi.ROLE_LIST_ITEM, "查专业"), "Press")
        act(object_shown(step + " (a category)", pyatspi.ROLE_PUSH_BUTTON, "工学", 60), "Press")
        act(object_shown(step + " (a second category)", pyatspi.ROLE_LIST_ITEM, "计算机类", prefix=True), "Press")
        act(object_shown(step + " (a major)", pyatspi.ROLE_PUSH_BUTTON, "计算机科学与技术"), "Press")
        object_shown(step + " (its page)", pyatspi.ROLE_LABEL, "计算机科学与技术", 60)
        back_to(step, "计算机类", pyatspi.ROLE_LIST_ITEM)
        back_to(step, "查专业", pyatspi.ROLE_LIST_ITEM)

        # A school from the home grid's school search, its page with its tabs, and back.
        step = at("a school from the home grid, its page and back")
        act(object_shown(step, pyatspi.ROLE_LIST_ITEM, "查院校"), "Press")
        act(object_shown(step + " (a school)", pyatspi.ROLE_LIST_ITEM, "北京大学", 60), "Press")
        object_shown(step + " (its page)", pyatspi.ROLE_LABEL, "北京大学", 60)
        # Its tabs, each taking the place of the one before in the page's scroll area.
        for tab in ("简介", "开设专业", "就业", "录取"):
            act(object_shown(step + " (tab %s)" % tab, (pyatspi.ROLE_PAGE_TAB, pyatspi.ROLE_PUSH_BUTTON,
                                                         pyatspi.ROLE_CHECK_BOX, pyatspi.ROLE_RADIO_BUTTON), tab),
                "Press")
        back_to(step, "北京大学", pyatspi.ROLE_LIST_ITEM)
        back_to(step, "查院校", pyatspi.ROLE_LIST_ITEM)

        # The dashboard from the home grid and the screens of its tiles.
        step = at("the dashboard from the home grid, each tile's screen and back")
        act(object_shown(step, pyatspi.ROLE_LIST_ITEM, "院校专业推荐"), "Press")
        object_shown(step + " (the dashboard)", pyatspi.ROLE_LABEL, "我的目标", 60)
        for tile in ("学校", "专业", "我的意向", "性格测试"):
            opens_and_back(step + " (%s)" % tile, pyatspi.ROLE_PUSH_BUTTON, tile)
        back_to(step, "院校专业推荐", pyatspi.ROLE_LIST_ITEM)

        # The me tab, signed in: its collections, settings and feedback, and back to home.
        step = at("the me tab's screens and back to home")
        act(object_shown(step, pyatspi.ROLE_PAGE_TAB, "我的"), "Press")
        object_shown(step + " (signed in)", pyatspi.ROLE_LABEL, "13800138000")
        for role, name in ((pyatspi.ROLE_PUSH_BUTTON, "院校"), (pyatspi.ROLE_LIST_ITEM, "设置"),
                           (pyatspi.ROLE_LIST_ITEM, "意见反馈")):
            opens_and_back(step + " (%s)" % name, role, name)
        home_tab = object_shown(step, pyatspi.ROLE_PAGE_TAB, "首页")
        act(home_tab, "Press")
        object_shown(step, pyatspi.ROLE_LIST_ITEM, "查职业")

    roads = {"score": score_road, "first-run": first_run_road}
    try:
        if road not in roads:
            raise RoadFailure("no road named %r (there are %s)" % (road, ", ".join(sorted(roads))))
        return roads[road]()
    except RoadFailure as failure:
        app_log.flush()
        with open(os.path.join(home, "app.log"), errors="replace") as f:
            if state["step"] == FIRST_STEP and "could not connect to display" in f.read():
                return DISPLAY_LOST
        log("ROAD-FAILED:", failure)
        log("heard:", heard)
        log("events:", seen[-15:])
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
    sys.exit(outer(sys.argv[1:]))
