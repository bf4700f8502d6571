#!/usr/bin/python3
"""Zenthar as a screen reader hears it: starts an installed zenthar on an X display with an AT-SPI bus (run
under dbus-run-session and an X server, as scripts/install-check.sh does) and reads its windows with pyatspi,
the client library of Linux screen readers, as a screen reader user goes: through the menus and buttons by
their actions, never by pixel. Checks that the windows are frames or dialogs named by their titles, that
every control that takes the focus is named and not by the value it shows, that the lines of the vehicle
editor and the fleet roster say which line they are, and that a roll of the dice is announced.

    screen-reader-check.py ZENTHAR FOLDER    FOLDER holds a copy of ARMY.TK2 and FLEET.ZR2
"""
import os
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

TIMEOUT = 20


def fail(message):
    print(f"screen-reader-check: {message}", file=sys.stderr)
    sys.exit(1)


def wait_for(what, probe, timeout=TIMEOUT):
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        found = probe()
        if found:
            return found
        time.sleep(0.1)
    fail(f"gave up waiting for {what}")


def walk(node, depth=0):
    """Every accessible under node, the entries of lists and menus left out below their list."""
    yield node
    if depth > 40:
        return
    role = node.getRole()
    if role in (pyatspi.ROLE_LIST, pyatspi.ROLE_TABLE, pyatspi.ROLE_TREE, pyatspi.ROLE_TREE_TABLE):
        return
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is not None:
            yield from walk(child, depth + 1)


def application(process):
    def probe():
        desktop = pyatspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            app = desktop.getChildAtIndex(i)
            if app is not None and app.get_process_id() == process.pid:
                return app
        return None
    return wait_for("the program on the accessibility bus", probe)


def window(app, title):
    def probe():
        for i in range(app.childCount):
            child = app.getChildAtIndex(i)
            if child is not None and child.name == title and child.getState().contains(pyatspi.STATE_SHOWING):
                return child
        return None
    found = wait_for(f'the window "{title}"', probe)
    if found.getRole() not in (pyatspi.ROLE_FRAME, pyatspi.ROLE_DIALOG):
        fail(f'"{title}" is a {found.getRoleName()}, not a frame or a dialog')
    return found


def spoken(name):
    return name.strip().rstrip(":").strip()


def named(root, name, role=None):
    """The nearest accessible under root of that name (and role), the way up the tree the shortest."""
    level = [root]
    for _ in range(40):
        below = []
        for node in level:
            if spoken(node.name) == name and (role is None or node.getRole() == role):
                return node
            if node.getRole() in (pyatspi.ROLE_LIST, pyatspi.ROLE_TABLE, pyatspi.ROLE_TREE):
                continue
            below.extend(c for c in (node.getChildAtIndex(i) for i in range(node.childCount)) if c is not None)
        if not below:
            break
        level = below
    fail(f'no "{name}" in "{root.name}"')


def text_box(root, name):
    """The box named so that takes typing (its caption, a label, has the same name)."""
    for node in walk(root):
        if spoken(node.name) == name and node.getState().contains(pyatspi.STATE_EDITABLE):
            return node
    fail(f'no box "{name}" in "{root.name}"')


def keys(*names):
    """Types keys into the window that has the focus, as the user does."""
    for name in names:
        subprocess.run(["xdotool", "key", name], check=True)
        pump(0.2)


DOWN, RETURN = "Down", "Return"


def open_file(app, main_window, *menu_path):
    """Selects the first file the Select File window lists: the focus into the list, Down, Return."""
    menu(main_window, "Admin", "Select File", *menu_path)
    selection = window(app, "Select File")
    files = named(selection, "Files")
    wait_for("a file in the list", lambda: files.childCount > 0)
    files.queryComponent().grabFocus()
    wait_for("the focus in the list", lambda: files.getState().contains(pyatspi.STATE_FOCUSED))
    keys(DOWN, RETURN)
    wait_for("the Select File window to close", lambda: not selection.getState().contains(pyatspi.STATE_SHOWING))


def press(node):
    action = node.queryAction()
    for i in range(action.nActions):
        if action.getName(i) in ("Press", "press", "click", "Toggle"):
            action.doAction(i)
            return
    action.doAction(0)


def menu(main, *path):
    """Chooses a menu item by the captions on its way, as the menu's keys would."""
    node = main
    for caption in path:
        node = named(node, caption)
    press(node)


def value_of(node):
    try:
        return node.queryText().getText(0, -1)
    except NotImplementedError:
        return ""


def faults_of(frame):
    faults = []
    for node in walk(frame):
        state = node.getState()
        if node is frame or not state.contains(pyatspi.STATE_FOCUSABLE):
            continue
        role = node.getRole()
        if role in (pyatspi.ROLE_LIST, pyatspi.ROLE_TABLE, pyatspi.ROLE_PAGE_TAB_LIST, pyatspi.ROLE_SCROLL_PANE,
                    pyatspi.ROLE_PAGE_TAB, pyatspi.ROLE_MENU_ITEM):
            continue
        name = spoken(node.name)
        if not name:
            faults.append(f"a {node.getRoleName()} without a name")
        elif role == pyatspi.ROLE_COMBO_BOX and name == value_of(node).strip():
            faults.append(f'a combo box named by its value "{name}"')
    return faults


def expect_lines(frame, names):
    for name in names:
        named(frame, name, pyatspi.ROLE_COMBO_BOX)


def pump(seconds):
    """Lets the events the program sent arrive."""
    end = time.monotonic() + seconds
    context = GLib.MainContext.default()
    while time.monotonic() < end:
        while context.iteration(False):
            pass
        time.sleep(0.02)


def main():
    zenthar, folder = sys.argv[1], sys.argv[2]
    env = dict(os.environ, QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
    process = subprocess.Popen([zenthar], cwd=folder, env=env)
    try:
        app = application(process)
        main_window = window(app, "Zenthar -- Version 4.40")

        # The dice: a frame titled "Roll Dice"; each die announces its new face.
        heard = []
        listener = lambda event: heard.append(event.source.name)
        pyatspi.Registry.registerEventListener(listener, "object:property-change:accessible-name")
        menu(main_window, "Zenthar", "Roll Dice")
        dice = window(app, "Roll Dice")
        for fault in faults_of(dice):
            fail(f"Roll Dice: {fault}")
        number = text_box(dice, "Number of Dice")
        number.queryEditableText().setTextContents("3")
        pump(1.0)
        heard.clear()  # the names the window was opened with
        press(named(dice, "Roll", pyatspi.ROLE_PUSH_BUTTON))
        end = time.monotonic() + TIMEOUT
        while time.monotonic() < end and len(heard) < 3:
            pump(0.1)
        pump(0.5)
        announced = sorted(n.split(":")[0] for n in heard)
        if announced != ["Die 1", "Die 2", "Die 3"]:
            fail(f"the roll of three dice was announced as {heard}")
        pyatspi.Registry.deregisterEventListener(listener, "object:property-change:accessible-name")

        # The vehicle editor on ARMY.TK2: its lines say which line they are.
        open_file(app, main_window, "Terrak")
        menu(main_window, "Terrak", "Design Vehicles")
        editor = window(app, os.path.join(os.path.realpath(folder), "ARMY.TK2"))
        for fault in faults_of(editor):
            fail(f"vehicle editor: {fault}")
        expect_lines(editor, ["Weapon line 3, weapon", "Weapon line 1, mount", "Missile line 5, system",
                              "Missile line 2, guidance", "System"])

        # The fleet roster on FLEET.ZR2.
        open_file(app, main_window, "Zenthar", "Human")
        menu(main_window, "Zenthar", "Edit Forces", "Human")
        roster = window(app, "Edit Forces \u2013 untitled")
        for fault in faults_of(roster):
            fail(f"fleet roster: {fault}")
        expect_lines(roster, [f"Roster line {n}, class" for n in (1, 7, 18)])
        print("screen-reader-check: the windows read as they should")
    finally:
        process.terminate()
        try:
            process.wait(10)
        except subprocess.TimeoutExpired:
            process.kill()


if __name__ == "__main__":
    main()
