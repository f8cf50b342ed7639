#!/usr/bin/python3
"""End-to-end run of Dwellwise in a real X session.

Drives the program only as a person would, with real mouse clicks and key
presses sent by xdotool, and reads what its windows show from the program
itself through the accessibility bus (AT-SPI). Click positions come from the
screen extents that the program reports for its controls.

The road: the splash; Step 1 with the built-in worksheet; a new income;
Calculate Total; Step 2 for that income and back; Step 2 and Step 3 for the
built-in income; the payment calculator from each step; a printout of Step 3
to a PDF file through the printer dialog; File > SaveAs and File > Open
through the file dialogs; File > Exit answered Yes.

Run it inside an X server with a window manager and a D-Bus session with
the accessibility bus; tests/e2e/session.sh sets that up, and
scripts/e2e-check.sh runs the whole thing.

    dwellwise_e2e.py --program PATH --workdir DIR [--timeout S]
                     [--expect "NAME=TEXT" ...]

--expect replaces the figure that the control of that accessible name must
show, e.g. --expect 'Lowest home price=$1.00'; the run must then fail.
DWELLWISE_E2E_TRACE=1 in the environment prints how long each wait took.
"""

import argparse
import os
import re
import signal
import subprocess
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402
import pyatspi  # noqa: E402

# The title of the program's windows: "Dwellwise" and the project's version,
# which CMakeLists.txt alone writes.
ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
TITLE = "Dwellwise " + subprocess.run([os.path.join(ROOT, "scripts", "project-version.sh")],
                                      check=True, capture_output=True, text=True).stdout.strip()
SPLASH_SIZE = (619, 523)

STEP1_HEADING = "Step 1 - Enter Your Monthly Income and Debts"
STEP2_HEADING = "Step 2 - View Your Monthly Mortgage Payment"
STEP3_HEADING = "Step 3 - See What Home Price You Can Afford"
CALCULATOR_HEADING = "Monthly Payment Calculator"

# The bytes File > SaveAs writes for the built-in worksheet.
BUILT_IN_FILE = (
    b'"5000","Car Payment","300","Visa","50","Student Loan","50","Mastercard","25",'
    b'"Store Credit Card","75"' + b',""' * 22 + b"\r\n"
)

# What the windows must show, by the accessible name of the control; the
# two Step 2 figures for an income of 6000 have "at 6000" added.
EXPECTED = {
    # Step 1
    "Gross monthly income": "5000",
    "Creditor, line 1": "Car Payment",
    "Payment, line 1": "300",
    "Creditor, line 2": "Visa",
    "Payment, line 2": "50",
    "Total creditor debt per month": "$500.00",
    # Step 2 for an income of 6000
    "Lowest monthly mortgage payment at 6000": "$1,660.00",
    "Highest monthly mortgage payment at 6000": "$1,740.00",
    # Step 2 for the built-in worksheet
    "Lowest monthly mortgage payment": "$1,300.00",
    "Highest monthly mortgage payment": "$1,450.00",
    "Current monthly debts": "$500.00",
    "Lower your monthly debts by": "$100.00",
    # Step 3
    "Lowest monthly payment": "$1,300.00",
    "Highest monthly payment": "$1,450.00",
    "Real estate taxes per month": "200.00",
    "Homeowner's insurance per month": "100.00",
    "Down payment": ".00",
    "Lowest home price": "$176,121.76",
    "Highest home price": "$202,540.03",
    "Paid over the loan, lowest": "$360,000.00",
    "Paid over the loan, highest": "$414,000.00",
    # The payment calculator, 200000 over 30 years at 5.5 percent
    "Years": "30",
    "APR": "5.5",
    "Monthly principal and interest payment": "$1,135.58",
    "Total amount paid to the bank": "$408,808.80",
}


class Failure(Exception):
    pass


class Run:
    def __init__(self, program, workdir, timeout, expected):
        self.program = program
        self.workdir = workdir
        self.timeout = timeout
        self.expected = expected
        self.step = "start-up"
        self.proc = None
        self.app = None
        self.started = time.monotonic()
        self.trace = bool(os.environ.get("DWELLWISE_E2E_TRACE"))

    # ----- reporting -------------------------------------------------------

    def begin(self, step):
        self.step = step
        print(f"e2e: [{time.monotonic() - self.started:5.1f} s] {step}", flush=True)

    def fail(self, message):
        raise Failure(f"step '{self.step}': {message}")

    # ----- waiting ---------------------------------------------------------

    def wait(self, what, probe, timeout=None):
        """Polls `probe` until it returns something true; fails with `what`
        (a text, or a function giving it then) after the deadline. Errors of
        objects that vanish meanwhile count as not yet."""
        deadline = time.monotonic() + (timeout or self.timeout)
        began = time.monotonic()
        last_error = None
        while True:
            if self.proc is not None and self.proc.poll() is not None:
                self.fail(f"{describe(what)}: the program ended (status {self.proc.returncode})")
            try:
                value = probe()
                if value:
                    if self.trace:
                        print(f"e2e:   {time.monotonic() - began:4.2f} s, would fail as: "
                              f"{describe(what)}", flush=True)
                    return value
            except Failure:
                raise
            except Exception as error:  # noqa: BLE001 - a window may vanish mid-walk
                last_error = error
            if time.monotonic() > deadline:
                detail = f" (last error: {last_error})" if last_error else ""
                self.fail(f"{describe(what)}, not within {timeout or self.timeout} s{detail}")
            time.sleep(0.05)

    # ----- the accessibility tree -------------------------------------------

    def find_app(self):
        desktop = pyatspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            app = desktop.getChildAtIndex(i)
            if app is not None and app.get_process_id() == self.proc.pid:
                # Read everything afresh: the program does not announce
                # every change of a label.
                app.set_cache_mask(Atspi.Cache.NONE)
                return app
        return None

    def windows(self):
        """The program's top-level windows that are showing."""
        found = []
        for i in range(self.app.childCount):
            window = self.app.getChildAtIndex(i)
            if window is not None and showing(window):
                found.append(window)
        return found

    def window_with(self, heading):
        for window in self.windows():
            if window.name == TITLE and find(window, "label", heading) is not None:
                return window
        return None

    def dialog(self, title):
        for window in self.windows():
            if window.name == title and window.getRoleName() in ("dialog", "frame", "alert"):
                return window
        return None

    def splash(self):
        for window in self.windows():
            if window.name == TITLE and size_of(window) == SPLASH_SIZE:
                return window
        return None

    def control(self, window, role, name):
        found = find(window, role, name)
        if found is None:
            self.fail(f"no {role} '{name}' in the window")
        return found

    # ----- a person's actions ---------------------------------------------

    def click(self, obj, what):
        """Clicks the middle of the control, once it stands still: a window
        may still be moved to the centre of the screen once the window
        manager has framed it."""
        places = []

        def settled():
            places.append(centre_of(obj))
            return len(places) >= 2 and places[-1] == places[-2]

        self.wait(f"{what} does not stand still on the screen", settled)
        x, y = places[-1]
        if x <= 0 or y <= 0:
            self.fail(f"{what} has no place on the screen")
        # No --sync: it waits for a motion that never comes when the pointer
        # is already there. The move and the click reach the server in order.
        xdotool("mousemove", str(x), str(y), "click", "1")

    def keys(self, *names):
        xdotool("key", "--clearmodifiers", *names)

    def type_text(self, text):
        xdotool("type", "--clearmodifiers", "--delay", "20", text)

    def wait_active(self, window, what):
        self.wait(f"{what} did not become the active window", lambda: active(window))

    def replace_text(self, window, box, text, what):
        """Clicks into the box, selects all it holds and types `text`."""
        self.wait_active(window, "the window of " + what)
        self.click(box, what)
        self.wait(f"{what} did not take the focus", lambda: focused(box))
        self.keys("ctrl+a")
        self.type_text(text)
        self.wait(lambda: f"{what} does not show the typed '{text}' (shows '{text_of(box)}')",
                  lambda: text_of(box) == text)

    def open_menu(self, window, letter, menu):
        """Alt+letter; waits until the menu's list is open."""
        self.wait_active(window, "the window")
        bar = self.control(window, "menu bar", "")
        item = find(bar, "menu item", menu)
        if item is None:
            self.fail(f"no menu '{menu}' in the menu bar")
        self.keys(f"alt+{letter}")
        self.wait(f"Alt+{letter.upper()} did not open the {menu} menu",
                  lambda: any(showing(item.getChildAtIndex(i)) for i in range(item.childCount)))

    def press_until_closed(self, dialog, button_name, what):
        """Clicks the dialog's button until the dialog closes. A click while
        a completion list of the file name box is open only closes that
        list, so the button is clicked again while the dialog stays."""
        button = self.control(dialog, "push button", button_name)
        self.wait(f"the {button_name} button of {what} is not enabled", lambda: enabled(button))
        attempts = 0
        while True:
            self.click(button, f"the {button_name} button")
            attempts += 1
            try:
                self.wait(f"{what} did not close after {button_name}",
                          lambda: not showing_still(dialog), timeout=3)
                return
            except Failure:
                if attempts >= 3:
                    raise
                if self.trace:
                    print(f"e2e:   {what} still open after a click on {button_name}; again",
                          flush=True)

    # ----- checks ---------------------------------------------------------

    def expect(self, key):
        return self.expected[key]

    def check_box(self, window, name, key=None):
        box = self.control(window, "text", name)
        want = self.expect(key or name)
        self.wait(lambda: f"the box '{name}' shows '{text_of(box)}', expected '{want}'",
                  lambda: text_of(box) == want)

    def check_figure(self, window, name, key=None):
        want = self.expect(key or name)
        self.wait(lambda: f"'{name}' shows '{self.figure(window, name)}', expected '{want}'",
                  lambda: self.figure(window, name) == want)

    def figure(self, window, name):
        """What the value label of that accessible name shows: its text."""
        label = find(window, "label", name)
        if label is None:
            self.fail(f"no value label '{name}' in the window")
        try:
            return label.queryText().getText(0, -1)
        except NotImplementedError:
            self.fail(f"the value label '{name}' gives assistive tools only its name, not the "
                      "figure it shows (a Qt label with an accessible name has no text of its "
                      "own for them)")

    def summary(self, schedule, line):
        """The figure of the schedule summary's line: its label is named
        apart from the box of the same figure."""
        return self.figure(schedule, f"{line} in the summary")

    def column_headings(self, table):
        """The names of a table's column headings, as a reader asks for them."""
        grid = table.queryTable()
        names = []
        for column in range(grid.nColumns):
            heading = grid.getColumnHeader(column)
            names.append(heading.name if heading is not None else None)
        return names

    # ----- the road -------------------------------------------------------

    def run(self):
        self.begin("the splash appears")
        self.proc = subprocess.Popen([self.program], cwd=self.workdir)
        self.app = self.wait("the program did not appear on the accessibility bus",
                             self.find_app)
        splash = self.wait(f"no splash window titled '{TITLE}' of {SPLASH_SIZE[0]} x "
                           f"{SPLASH_SIZE[1]}", self.splash)
        prompt = self.wait("the splash did not show 'Click To Continue'",
                           lambda: shown(find(splash, "label", "Click To Continue")))

        self.begin("a click on the splash opens Step 1")
        self.click(prompt, "'Click To Continue'")
        step1 = self.wait("Step 1 did not open", lambda: self.window_with(STEP1_HEADING))
        self.wait("the splash stayed open", lambda: self.splash() is None)
        self.check_built_in_worksheet(step1)
        if self.figure(step1, "Total creditor debt per month") != "":
            self.fail("the debt total is not empty at first")

        self.begin("a new income and Calculate Total")
        income = self.control(step1, "text", "Gross monthly income")
        self.replace_text(step1, income, "6000", "the income box")
        self.click(self.control(step1, "push button", "Calculate Total"), "Calculate Total")
        self.check_figure(step1, "Total creditor debt per month")

        self.begin("Step 2 for an income of 6000")
        step2 = self.open_step2(step1)
        self.check_figure(step2, "Lowest monthly mortgage payment",
                          "Lowest monthly mortgage payment at 6000")
        self.check_figure(step2, "Highest monthly mortgage payment",
                          "Highest monthly mortgage payment at 6000")
        self.click(self.control(step2, "push button", "Go back to the worksheet"),
                   "the button back to the worksheet")
        self.wait("Step 2 did not close", lambda: not showing_still(step2))

        self.begin("Step 2 for the built-in income of 5000")
        self.replace_text(step1, income, "5000", "the income box")
        step2 = self.open_step2(step1)
        for name in ("Lowest monthly mortgage payment", "Highest monthly mortgage payment",
                     "Current monthly debts", "Lower your monthly debts by"):
            self.check_figure(step2, name)

        self.begin("the payment calculator from Step 2")
        self.use_calculator(step2, compute=False)

        self.begin("Step 3 and Calculate")
        self.wait_active(step2, "Step 2")
        self.click(self.control(step2, "push button", "See what home price you can afford"),
                   "the arrow to Step 3")
        step3 = self.wait("the arrow did not open Step 3", lambda: self.window_with(STEP3_HEADING))
        for name in ("Lowest monthly payment", "Highest monthly payment"):
            self.check_figure(step3, name)
        for name in ("Real estate taxes per month", "Homeowner's insurance per month",
                     "Down payment"):
            self.check_box(step3, name)
        self.check_figure(step3, "Years")
        self.check_figure(step3, "APR")
        self.wait_active(step3, "Step 3")
        self.click(self.control(step3, "push button", "Calculate"), "Calculate")
        for name in ("Lowest home price", "Highest home price", "Paid over the loan, lowest",
                     "Paid over the loan, highest"):
            self.check_figure(step3, name)

        self.begin("the loan schedule of the lowest price from Step 3")
        self.open_menu(step3, "s", "Schedule")
        self.keys("l")
        schedule = self.wait("Schedule > Lowest Price Loan did not open the schedule",
                             lambda: self.dialog("Loan Schedule"))
        lowest = self.figure(step3, "Lowest home price")
        self.wait(lambda: f"the schedule's loan is not the lowest price less nothing down "
                          f"({lowest}): {self.summary(schedule, 'Loan')!r}",
                  lambda: self.summary(schedule, "Loan") == lowest)
        for name, pattern in (("Term", r"30 years"), ("Paid off after", r"30 years"),
                              ("First payment", r"February 2027"),
                              ("Paid off in", r"January 2057"),
                              ("Number of payments", r"360"),
                              ("Total interest", r"\$[0-9,]+\.[0-9]{2}")):
            reads = self.summary(schedule, name)
            if not re.fullmatch(pattern, reads):
                self.fail(f"the schedule's '{name}' reads {reads!r}")
        # A choice box is heard by what it takes, not by its item.
        self.wait(lambda: "no combo box named 'Mortgage insurance' in the schedule: "
                          + ", ".join(repr(o.name) for o in walk(schedule)
                                      if o.getRoleName() == "combo box"),
                  lambda: find(schedule, "combo box", "Mortgage insurance"))
        self.wait_active(schedule, "the loan schedule")
        self.keys("Escape")
        self.wait("Escape did not close the loan schedule", lambda: not showing_still(schedule))
        self.wait_active(step3, "Step 3")

        self.begin("What If > Compare... from Step 3: one figure of each section")
        lowest = self.figure(step3, "Lowest home price")
        highest = self.figure(step3, "Highest home price")
        self.open_menu(step3, "w", "What If")
        self.keys("c")
        what_if = self.wait("What If > Compare... did not open the What If window",
                            lambda: self.dialog("What If"))
        self.wait_active(what_if, "the What If window")
        plan = self.figure(what_if, "Debts to clear")
        if not (plan.startswith("Clear Car Payment ($300.00 a month)")
                and "becomes $193,733.94 to $202,540.03" in plan):
            self.fail(f"the plan of debts to clear reads {plan!r}")
        self.keys("alt+s")
        current = f"Current term and APR: {lowest} to {highest}"
        grid = self.wait("no table 'Home price range by term and APR'",
                         lambda: find(what_if, "table", "Home price range by term and APR"))
        self.wait(lambda: f"the grid has no cell '{current}': {cell_names(grid)}",
                  lambda: current in cell_names(grid))
        self.keys("alt+m")
        self.keys("alt+h")
        # HOA dues that are not an amount: the note says what the figures
        # wait for, naming the box, and is handed to the screen reader as
        # the note's description.
        self.type_text("-")
        waiting = "The figures wait for HOA dues that are an amount, such as 150.00."
        full_range = "Home price range with the full cost"
        self.wait(lambda: f"the full cost does not wait for the HOA dues: "
                          f"{self.figure(what_if, full_range)!r}",
                  lambda: self.figure(what_if, full_range) == waiting)
        self.wait(lambda: "the waiting note's description reads "
                          f"{find(what_if, 'label', full_range).description!r}",
                  lambda: find(what_if, "label", full_range).description == waiting)
        self.keys("BackSpace")
        self.type_text("150")
        self.keys("Return")
        self.wait(lambda: "the range with HOA dues of 150 reads "
                          f"{self.figure(what_if, 'Home price range with the full cost')!r}",
                  lambda: self.figure(what_if, "Home price range with the full cost")
                  == "$149,703.50 to $176,121.76")
        # The loan programs take the same HOA dues; $25,000 of cash leaves
        # the conventional loan limited by the income.
        self.keys("alt+r")
        programs = self.wait("no table 'The loan programs side by side'",
                             lambda: find(what_if, "table", "The loan programs side by side"))
        # The choices are named by their captions, not by their items.
        for name in ("Credit score", "VA funding fee", "Schedule of"):
            self.control(what_if, "combo box", name)
        self.keys("alt+a")
        self.type_text("25000")

        def conventional(figure):
            cells = cell_names(programs)
            return cells[cells.index(figure) + 1] if figure in cells else None

        self.wait(lambda: "the conventional loan reads "
                          f"{conventional('Highest price')!r}, limited by "
                          f"{conventional('What limits it')!r}",
                  lambda: conventional("Highest price") == "$159,679.55"
                  and conventional("What limits it") == "income")
        # Every column has a heading a reader can ask for by its number.
        headings = self.column_headings(programs)
        if len(headings) != 6 or None in headings or "" in headings:
            self.fail(f"the loan programs' table has the headings {headings!r}")
        # Each cell gives its rule and the rule's date as its description.
        def conventional_source(figure):
            for i in range(programs.childCount):
                if programs.getChildAtIndex(i).name == figure:
                    return programs.getChildAtIndex(i + 1).description
            return None

        self.wait(lambda: "the conventional ratios' cell gives no source: "
                          f"{conventional_source('Ratios')!r}",
                  lambda: "Fannie Mae" in (conventional_source("Ratios") or "")
                  and "checked" in (conventional_source("Ratios") or ""))
        # Its schedule as it will be paid ends PMI where the table said, on a
        # date: Tab from the cash to the program to show (the first), then
        # Show schedule.
        ends = re.fullmatch(r"after payment (\d+), on request at 80%",
                            conventional("Mortgage insurance ends") or "")
        if not ends:
            self.fail(f"the conventional PMI ends {conventional('Mortgage insurance ends')!r}")
        self.keys(*["Tab"] * 8, "space")
        schedule = self.wait("Show schedule did not open the conventional loan's schedule",
                             lambda: self.dialog("Loan Schedule"))
        self.wait_active(schedule, "the conventional loan's schedule")
        last = self.summary(schedule, "Last payment with PMI")
        if not re.fullmatch(rf"payment {ends.group(1)}, [A-Z][a-z]+ 20[0-9]{{2}}", last):
            self.fail(f"the schedule's last payment with PMI reads {last!r}, "
                      f"not payment {ends.group(1)} with its date")
        self.keys("Escape")
        self.wait("Escape did not close the conventional loan's schedule",
                  lambda: not showing_still(schedule))
        self.wait_active(what_if, "the What If window")
        self.keys("Escape")
        self.wait("Escape did not close the What If window", lambda: not showing_still(what_if))
        self.wait_active(step3, "Step 3")

        self.begin("the payment calculator from Step 3")
        self.use_calculator(step3, compute=True)

        self.begin("File > Print on Step 3 to a PDF file")
        self.print_to_pdf(step3, os.path.join(self.workdir, "step3.pdf"))
        self.check_figure(step3, "Lowest home price")

        self.begin("back to Step 1")
        self.wait_active(step3, "Step 3")
        self.click(self.control(step3, "push button", "Go back to Step 2"),
                   "the button back to Step 2")
        self.wait("Step 3 did not close", lambda: not showing_still(step3))
        self.wait_active(step2, "Step 2")
        self.keys("Escape")
        self.wait("Escape did not close Step 2", lambda: not showing_still(step2))

        self.begin("the payment calculator from Step 1")
        self.use_calculator(step1, compute=False)

        self.begin("File > SaveAs on Step 1")
        saved = os.path.join(self.workdir, "saved-sheet.txt")
        self.choose_file(step1, "s", "Save File As", "Save", saved)
        self.wait(f"{saved} was not written", lambda: os.path.exists(saved))
        self.wait(lambda: f"{saved} does not hold the built-in worksheet: {read_bytes(saved)!r}",
                  lambda: read_bytes(saved) == BUILT_IN_FILE)

        self.begin("File > Open brings back a changed line")
        creditor = self.control(step1, "text", "Creditor, line 2")
        payment = self.control(step1, "text", "Payment, line 2")
        self.replace_text(step1, creditor, "Gym", "the creditor box of line 2")
        self.replace_text(step1, payment, "45", "the payment box of line 2")
        self.click(income, "the income box")  # leaves the payment box, as a person would
        self.wait("the income box did not take the focus", lambda: focused(income))
        self.choose_file(step1, "o", "Select a file to open", "Open", saved)
        self.check_box(step1, "Creditor, line 2")
        self.check_box(step1, "Payment, line 2")
        self.check_built_in_worksheet(step1)
        self.wait("the debt total was not emptied by Open",
                  lambda: self.figure(step1, "Total creditor debt per month") == "")

        self.begin("File > Exit answered Yes")
        self.open_menu(step1, "f", "File")
        self.keys("e")
        question = self.wait("File > Exit did not ask for confirmation",
                             lambda: self.dialog("Have You Saved Your Worksheet?"))
        if find(question, "label", "Are You Sure You Want To Exit This Program?") is None:
            self.fail("the exit question does not ask 'Are You Sure You Want To Exit This "
                      "Program?'")
        self.wait_active(question, "the exit question")
        self.click(self.control(question, "push button", "Yes"), "Yes")
        try:
            status = self.proc.wait(timeout=self.timeout)
        except subprocess.TimeoutExpired:
            self.fail(f"the program did not end within {self.timeout} s after Yes")
        if status != 0:
            self.fail(f"the program ended with status {status}")

        self.begin("nothing written in the home folder")
        # The program keeps no settings: after opening, saving and printing,
        # the home and settings folders (HOME, XDG_CONFIG_HOME) hold nothing.
        home = os.environ.get("HOME", "")
        written = [os.path.relpath(os.path.join(folder, name), home)
                   for folder, _, names in os.walk(home) for name in names]
        # The window manager's own log is not the program's.
        written = [path for path in written if not path.startswith(".cache/openbox/")]
        if written:
            self.fail(f"files were written in the home folder: {sorted(written)}")

    def check_built_in_worksheet(self, step1):
        for name in ("Gross monthly income", "Creditor, line 1", "Payment, line 1"):
            self.check_box(step1, name)

    def open_step2(self, step1):
        self.wait_active(step1, "Step 1")
        self.click(self.control(step1, "push button", "See what mortgage payment you can afford"),
                   "the arrow to Step 2")
        return self.wait("the arrow did not open Step 2", lambda: self.window_with(STEP2_HEADING))

    def use_calculator(self, window, compute):
        """PaymentCalculator > Open with the keyboard (the first Alt+P is
        that menu, the second would be Program), then Escape."""
        self.open_menu(window, "p", "PaymentCalculator")
        self.keys("Return")
        calculator = self.wait("PaymentCalculator > Open did not open the payment calculator",
                               lambda: self.window_with(CALCULATOR_HEADING))
        self.check_figure(calculator, "Years")
        self.check_figure(calculator, "APR")
        # The APR slider's value, for a screen reader, is what its label shows.
        slider = self.control(calculator, "scroll bar", "Annual percentage rate")
        apr = float(self.expect("APR"))
        self.wait(lambda: f"the APR slider's value reads {slider.queryValue().currentValue}, "
                          f"not {apr}", lambda: slider.queryValue().currentValue == apr)
        if compute:
            amount = self.control(calculator, "text", "Total amount financed")
            self.replace_text(calculator, amount, "200000", "the amount box")
            self.click(self.control(calculator, "push button", "CALCULATE"), "CALCULATE")
            self.check_figure(calculator, "Monthly principal and interest payment")
            self.check_figure(calculator, "Total amount paid to the bank")
        self.wait_active(calculator, "the payment calculator")
        self.keys("Escape")
        self.wait("Escape did not close the payment calculator",
                  lambda: not showing_still(calculator))
        self.wait("the window beneath the calculator did not come back",
                  lambda: active(window))

    def choose_file(self, window, letter, title, button, path):
        """File > SaveAs or File > Open through Qt's file dialog: the path
        typed into its file name box, then its button."""
        self.open_menu(window, "f", "File")
        self.keys(letter)
        dialog = self.wait(f"no dialog '{title}' opened", lambda: self.dialog(title))
        name_box = self.control(dialog, "text", "File name:")
        self.replace_text(dialog, name_box, path, "the file name box")
        self.press_until_closed(dialog, button, f"the dialog '{title}'")
        self.wait("the window did not come back after the dialog", lambda: active(window))

    def print_to_pdf(self, window, path):
        self.open_menu(window, "f", "File")
        self.keys("p")
        dialog = self.wait("File > Print did not open the printer dialog",
                           lambda: self.dialog("Print"))
        printer = self.control(dialog, "combo box", "Print to File (PDF)")
        if not showing(printer):
            self.fail("the printer dialog does not offer 'Print to File (PDF)'")
        if shown(find(window, "push button", "Go back to Step 2")):
            self.fail("the back button of Step 3 stays visible while printing")
        output = self.control(dialog, "text", "Output file:")
        self.replace_text(dialog, output, path, "the output file box")
        self.press_until_closed(dialog, "Print", "the printer dialog")
        self.wait(f"{path} was not written as a PDF file",
                  lambda: read_bytes(path).startswith(b"%PDF") and read_bytes(path).rstrip()
                  .endswith(b"%%EOF"))
        pages = subprocess.run(["pdfinfo", path], capture_output=True, text=True)
        if pages.returncode != 0 or not any(line.split() == ["Pages:", "1"]
                                            for line in pages.stdout.splitlines()):
            self.fail(f"{path} is not a PDF of one page: {pages.stdout}{pages.stderr}")
        self.wait("the back button of Step 3 did not come back after printing",
                  lambda: shown(find(window, "push button", "Go back to Step 2")))

    # ----- clean-up ---------------------------------------------------------

    def describe_windows(self):
        try:
            return "; ".join(f"{w.getRoleName()} '{w.name}' {size_of(w)}" for w in self.windows())
        except Exception as error:  # noqa: BLE001
            return f"(could not list the windows: {error})"

    def stop(self):
        if self.proc is not None and self.proc.poll() is None:
            self.proc.kill()
            self.proc.wait()


# ----- helpers over the tree -----------------------------------------------


def describe(what):
    if not callable(what):
        return what
    try:
        return what()
    except Failure as failure:
        return str(failure)
    except Exception as error:  # noqa: BLE001
        return f"(the window could not be read: {error})"


# Containers of items (file lists, combo box lists): nothing sought is inside.
ITEM_CONTAINERS = {"list", "list box", "table", "tree", "tree table"}


def cell_names(table):
    """The names of a table's children: its header cells, then its cells."""
    return [table.getChildAtIndex(i).name for i in range(table.childCount)]


def walk(obj):
    yield obj
    if obj.getRoleName() in ITEM_CONTAINERS:
        return
    for i in range(obj.childCount):
        child = obj.getChildAtIndex(i)
        if child is not None:
            yield from walk(child)


def find(root, role, name):
    """The first showing object of that role and name under `root`."""
    for obj in walk(root):
        if obj.getRoleName() == role and obj.name == name and showing(obj):
            return obj
    return None


def showing(obj):
    return obj is not None and obj.getState().contains(pyatspi.STATE_SHOWING)


def shown(obj):
    """The object when it is showing, else None."""
    return obj if showing(obj) else None


def showing_still(window):
    try:
        return showing(window)
    except Exception:  # noqa: BLE001 - a closed window is gone from the bus
        return False


def active(window):
    return window.getState().contains(pyatspi.STATE_ACTIVE)


def focused(obj):
    return obj.getState().contains(pyatspi.STATE_FOCUSED)


def enabled(obj):
    return obj.getState().contains(pyatspi.STATE_ENABLED)


def text_of(box):
    try:
        return box.queryText().getText(0, -1)
    except Exception:  # noqa: BLE001
        return None


def extents(obj):
    return obj.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)


def size_of(obj):
    box = extents(obj)
    return (box.width, box.height)


def centre_of(obj):
    box = extents(obj)
    return (box.x + box.width // 2, box.y + box.height // 2)


def read_bytes(path):
    try:
        with open(path, "rb") as file:
            return file.read()
    except OSError:
        return b""


def xdotool(*args):
    subprocess.run(["xdotool", *args], check=True)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--program", required=True)
    parser.add_argument("--workdir", required=True)
    parser.add_argument("--timeout", type=float, default=10.0,
                        help="seconds each wait may take (default 10)")
    parser.add_argument("--expect", action="append", default=[], metavar="NAME=TEXT",
                        help="replace an expected figure (to see the run fail)")
    args = parser.parse_args()

    expected = dict(EXPECTED)
    for item in args.expect:
        name, sep, text = item.partition("=")
        if not sep or name not in expected:
            parser.error(f"--expect {item!r}: NAME must be one of: {'; '.join(expected)}")
        expected[name] = text

    run = Run(os.path.abspath(args.program), os.path.abspath(args.workdir), args.timeout,
              expected)
    # Stopped from outside: still end the program (in `finally` below).
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(143))
    try:
        run.run()
    except Failure as failure:
        print(f"e2e: FAILED at {failure}", file=sys.stderr)
        print(f"e2e: windows on screen: {run.describe_windows()}", file=sys.stderr)
        return 1
    except Exception as error:  # noqa: BLE001
        print(f"e2e: FAILED at step '{run.step}' with an error: {error!r}", file=sys.stderr)
        return 1
    finally:
        run.stop()
    print(f"e2e: passed in {time.monotonic() - run.started:.1f} s", flush=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
