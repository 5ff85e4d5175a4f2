"""Walks STRANDLEW's accessibility tree through AT-SPI and checks what a screen
reader is told: the application's name, each window's role (frame or dialog) and
modal state, every control's role and name and the default buttons. The secondary windows are opened through their buttons' actions,
as a screen reader user opens them. Prints each failure; exits 1 on any."""
import subprocess
import sys
import time

import pyatspi

failures = []


def check(condition, what):
    if not condition:
        failures.append(what)
        print("FAIL:", what)


def wait_for(find, what, seconds=20):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        found = find()
        if found is not None:
            return found
        time.sleep(0.2)
    raise SystemExit("FAIL: " + what + " did not appear")


def application_of(pid):
    for app in pyatspi.Registry.getDesktop(0):
        try:
            if app is not None and app.get_process_id() == pid:
                return app
        except Exception:  # an application leaving meanwhile
            continue
    return None


def descendants(node):
    for child in node:
        if child is None:
            continue
        yield child
        yield from descendants(child)


def find(node, role, name):
    for candidate in descendants(node):
        if candidate.getRole() == role and candidate.name == name:
            return candidate
    return None


def window(app, role, name):
    for candidate in app:
        if candidate is not None and candidate.getRole() == role and candidate.name == name:
            if candidate.getState().contains(pyatspi.STATE_SHOWING):
                return candidate
    return None


def press(button):
    button.queryAction().doAction(0)


def states(node):
    return node.getState()


def check_control(parent, role, name, what):
    control = find(parent, role, name)
    check(control is not None, f"{what}: no {pyatspi.Role(role)} named {name!r}")
    return control


program = subprocess.Popen([sys.argv[1]], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
try:
    app = wait_for(lambda: application_of(program.pid), "the program on the accessibility bus")
    check(app.name == "Chainaroo", f"the application is named {app.name!r}, not 'Chainaroo'")

    main = wait_for(lambda: window(app, pyatspi.ROLE_FRAME, "Chainaroo"), "the main window as a frame")
    check(not states(main).contains(pyatspi.STATE_MODAL), "the main window is marked modal")
    check_control(main, pyatspi.ROLE_TEXT, "Output Filename", "output name box")
    check_control(main, pyatspi.ROLE_LIST, "Samples to join, in order", "sample list")
    for caption in ("Save to...", "Go!", "Play one", "Add...", "Del", "Up", "Down", "Config...", "Open List...",
                    "Save List...", "About..."):
        check_control(main, pyatspi.ROLE_PUSH_BUTTON, caption, "main window")

    press(find(main, pyatspi.ROLE_PUSH_BUTTON, "Config..."))
    mute = wait_for(lambda: window(app, pyatspi.ROLE_DIALOG, "Set Mute"), "Set Mute as a dialog")
    check(states(mute).contains(pyatspi.STATE_MODAL), "Set Mute is not marked modal")
    check_control(mute, pyatspi.ROLE_TEXT, "Silent sample file to put between each samples", "silence file box")
    check_control(mute, pyatspi.ROLE_CHECK_BOX, "Don't put silence", "silence switch")
    ok = check_control(mute, pyatspi.ROLE_PUSH_BUTTON, "OK", "Set Mute")
    if ok is not None:
        check(states(ok).contains(pyatspi.STATE_IS_DEFAULT), "Set Mute's OK is not the default button")
        press(ok)
    wait_for(lambda: None if window(app, pyatspi.ROLE_DIALOG, "Set Mute") else True, "Set Mute closing")

    press(find(main, pyatspi.ROLE_PUSH_BUTTON, "About..."))
    about = wait_for(lambda: window(app, pyatspi.ROLE_DIALOG, "About"), "About as a dialog")
    check(states(about).contains(pyatspi.STATE_MODAL), "About is not marked modal")
    check_control(about, pyatspi.ROLE_IMAGE, "Chainaroo", "About picture")
    ok = check_control(about, pyatspi.ROLE_PUSH_BUTTON, "OK", "About")
    if ok is not None:
        check(states(ok).contains(pyatspi.STATE_IS_DEFAULT), "About's OK is not the default button")
finally:
    program.kill()
    program.wait()

print(f"{len(failures)} failure(s)")
sys.exit(1 if failures else 0)
