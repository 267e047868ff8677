#!/usr/bin/python3
"""Checks the localisation tables assets/Localization/Bike_<code>.xml.

Usage:
    /usr/bin/python3 tools/l10n/check_tables.py [REPO_ROOT]
    /usr/bin/python3 tools/l10n/check_tables.py --self-test

REPO_ROOT defaults to the checkout this script lives in. Exit status 0 when
everything is clean, 1 when any problem was found (one line per problem).

What is checked:
  * every language of LANGUAGES has its table and no other table exists;
  * each table has the shape the game reads: the XML declaration, then the
    root element and nothing else at the top level; the root's first child
    element holds one element per text (element name = key, inner text =
    text); no comments, no nested elements, no duplicate keys; the root has
    no further child elements (the game would ignore them);
  * the "language" and "font" attributes of that first child, when present,
    match LANGUAGES (the game chooses the font by itself; the attributes are
    for people and tools);
  * every table has exactly the keys of the English table, no empty text,
    the same number of "*" and "@" placeholders as English for each key, and
    keeps a trailing space or line break where English has one (the code
    appends a value or a second text right after those);
  * REQUIRED_KEYS and the DYNAMIC_FAMILIES exist (keys the game's code builds
    or names itself, whether or not src/ is there yet);
  * tools/l10n/KEYS.md lists exactly the keys of the English table;
  * every key the code uses exists: string literals in src/ passed to the
    calls of SOURCE_CALLS (a literal followed by "+" inside the call is a key
    prefix, and at least one key must start with it);
  * every key set in assets/ JSON exists: any object whose "class" is
    "LocalizationTextSetting" must have a non-empty string member "key".
src/ and assets/ JSON are optional: what is absent is not checked.
"""

import json
import os
import re
import sys
import tempfile
import xml.dom.minidom
from xml.parsers.expat import ExpatError

# (code = file suffix, font the game uses for it) in LanguageType order.
LANGUAGES = [
    ("en", "Font/Russo_One"),
    ("ko", "Font/BMDOHYEON_ttf"),
    ("ja", "Font/NotoSansDisplay-Bold"),
    ("zh-Hans", "Font/NotoSansDisplay-Bold"),
    ("zh-Hant", "Font/NotoSansDisplay-Bold"),
    ("de", "Font/Russo_One"),
    ("it", "Font/NotoSansDisplay-Bold"),
    ("es", "Font/Russo_One"),
    ("fr", "Font/Russo_One"),
    ("id", "Font/NotoSansDisplay-Bold"),
    ("pt", "Font/Russo_One"),
    ("vi", "Font/NotoSansDisplay-Bold"),
    ("tr", "Font/Russo_One"),
    ("th", "Font/NotoSansThai-Bold"),
    ("ru", "Font/Russo_One"),
    ("hi", "Font/NotoSansDevanagari-Bold"),
]
REFERENCE = "en"
TABLE_DIR = os.path.join("assets", "Localization")
TABLE_PREFIX = "Bike_"
PLACEHOLDERS = ("*", "@")

# Keys the game's code looks up by name.
REQUIRED_KEYS = [
    "Popup_Quit", "Popup_Quit_Text", "Button_Yes", "Button_No",
    "Popup_Noad", "Popup_Noad_Text", "Button_Ok",
    "Popup_Cash_Title", "Popup_Cash_Info",
    "Popup_Rating", "Popup_Rating_Text",
    "Popup_Save", "Popup_Save_Text1", "Popup_Save_Text2", "Button_Save",
    "Popup_Load", "Popup_Load_Text1", "Popup_Load_Text2", "Button_Load",
    "Save_Title", "Level_Unlock_Title", "Level_Unlock_Text", "Button_Get",
    "Result_Title", "Result_Failed", "Result_Gameover", "Result_Next",
    "Result_Stage", "Button_AD_Cash", "Button_AD_Gold", "Unlock_Info",
    "Upgrade_Engine", "Upgrade_Steering", "Upgrade_Turbo", "Upgrade_Gold",
    "Stage_Text", "Stage_Difficult", "Shop_Pack1_Item1",
    "User_ID", "Popup_HelpNo", "Popup_HelpNo_text", "Popup_HelpYes",
    # the games service's prompt and list, and the six achievements
    "GamesService_SignIn_Title", "GamesService_SignIn_Text", "GamesService_SignIn_Accept",
    "GamesService_SignIn_Refuse", "GamesService_Achievements_Title",
    "GamesService_Achievements_Summary", "GamesService_Unlocked", "GamesService_Locked",
    "Achievement_UnlicensedRider", "Achievement_StarterRider", "Achievement_AmateurRider",
    "Achievement_ProRider", "Achievement_VeteranRider", "Achievement_MasterRider",
    "Achievement_Desc",
]
# Keys the code builds from a prefix and a suffix.
DYNAMIC_FAMILIES = {
    "Bike_Name": [str(n) for n in range(1, 8)],
    "Stage_Theme": [str(n) for n in range(1, 6)],
    "Difficult_": ["Easy", "Normal", "Hard"],
}

# Calls in src/ whose first argument is a key.
SOURCE_CALLS = ["LocalizationText", "ChangeKey", r"SetKey\w*"]
SOURCE_EXTENSIONS = (".h", ".hpp", ".cpp", ".cc", ".cxx", ".ipp")
LITERAL = r'"((?:[^"\\\n]|\\.)*)"'
SOURCE_PATTERN = re.compile(
    r"\b(?:%s)\s*\(\s*%s\s*(\+)?" % ("|".join(SOURCE_CALLS), LITERAL))

LABEL_CLASS = "LocalizationTextSetting"
LABEL_KEY_FIELD = "key"


class Table:
    def __init__(self, path):
        self.path = path
        self.name = os.path.basename(path)
        self.attributes = {}
        self.texts = {}


def read_table(path, problems):
    """Parses one table; returns a Table or None (problems are appended)."""
    table = Table(path)
    with open(path, "rb") as f:
        raw = f.read()
    if raw.startswith(b"\xef\xbb\xbf"):
        raw = raw[3:]
    if not raw.startswith(b"<?xml"):
        problems.append("%s: does not start with the XML declaration" % table.name)
    try:
        doc = xml.dom.minidom.parseString(raw)
    except ExpatError as error:
        problems.append("%s: not well-formed XML: %s" % (table.name, error))
        return None
    top = [n for n in doc.childNodes]
    if len(top) != 1 or top[0].nodeType != top[0].ELEMENT_NODE:
        problems.append("%s: the root element must be the only top-level node after "
                        "the declaration (no comments, processing instructions or doctype)"
                        % table.name)
    root = doc.documentElement
    children = []
    for node in root.childNodes:
        if node.nodeType == node.ELEMENT_NODE:
            children.append(node)
        elif node.nodeType == node.TEXT_NODE and not node.data.strip():
            continue
        else:
            problems.append("%s: the root holds something other than elements "
                            "(comment or text)" % table.name)
    if not children:
        problems.append("%s: the root has no child element holding the texts" % table.name)
        return None
    if len(children) > 1:
        problems.append("%s: the root has %d child elements; only the first is read"
                        % (table.name, len(children)))
    container = children[0]
    table.attributes = dict(container.attributes.items())
    for node in container.childNodes:
        if node.nodeType == node.TEXT_NODE and not node.data.strip():
            continue
        if node.nodeType != node.ELEMENT_NODE:
            problems.append("%s: comment or stray text between the entries" % table.name)
            continue
        key = node.tagName
        text = ""
        for part in node.childNodes:
            if part.nodeType in (part.TEXT_NODE, part.CDATA_SECTION_NODE):
                text += part.data
            else:
                problems.append("%s: key '%s' holds a nested element or comment"
                                % (table.name, key))
        if node.attributes.length:
            problems.append("%s: key '%s' has attributes (they are ignored)" % (table.name, key))
        if key in table.texts:
            problems.append("%s: duplicate key '%s'" % (table.name, key))
        table.texts[key] = text
    return table


def trailing_kind(text):
    if text.endswith("\n"):
        return "line break"
    if text[-1:].isspace():
        return "space"
    return None


def check_tables(root, problems):
    """Checks every table; returns the English texts (or {} when unusable)."""
    table_dir = os.path.join(root, TABLE_DIR)
    expected = {code: font for code, font in LANGUAGES}
    present = {}
    if os.path.isdir(table_dir):
        for name in sorted(os.listdir(table_dir)):
            if name.startswith(TABLE_PREFIX) and name.endswith(".xml"):
                present[name[len(TABLE_PREFIX):-len(".xml")]] = os.path.join(table_dir, name)
    for code, _ in LANGUAGES:
        if code not in present:
            problems.append("%s%s.xml: missing table for language '%s'"
                            % (TABLE_PREFIX, code, code))
    for code in present:
        if code not in expected:
            problems.append("%s%s.xml: table for a language the game does not know"
                            % (TABLE_PREFIX, code))
    tables = {}
    for code, path in present.items():
        table = read_table(path, problems)
        if table is not None:
            tables[code] = table
    for code, table in tables.items():
        lang = table.attributes.get("language")
        if lang is not None and lang != code:
            problems.append("%s: language attribute '%s' does not match the file name"
                            % (table.name, lang))
        font = table.attributes.get("font")
        if font is not None and code in expected and font != expected[code]:
            problems.append("%s: font attribute '%s', the game uses '%s'"
                            % (table.name, font, expected[code]))
        for key, text in table.texts.items():
            if not text.strip():
                problems.append("%s: key '%s' has an empty text" % (table.name, key))
    reference = tables.get(REFERENCE)
    if reference is None:
        problems.append("%s%s.xml: the English table is missing or unreadable; keys cannot "
                        "be compared" % (TABLE_PREFIX, REFERENCE))
        return {}
    ref = reference.texts
    for code, table in tables.items():
        if code == REFERENCE:
            continue
        for key in ref:
            if key not in table.texts:
                problems.append("%s: missing key '%s'" % (table.name, key))
        for key in table.texts:
            if key not in ref:
                problems.append("%s: extra key '%s' (not in %s)"
                                % (table.name, key, reference.name))
        for key, text in table.texts.items():
            if key not in ref or not text.strip():
                continue
            for mark in PLACEHOLDERS:
                want, got = ref[key].count(mark), text.count(mark)
                if want != got:
                    problems.append("%s: key '%s' has %d '%s' placeholder(s), English has %d"
                                    % (table.name, key, got, mark, want))
            kind = trailing_kind(ref[key])
            if kind and trailing_kind(text) != kind:
                problems.append("%s: key '%s' must end with a %s like English "
                                "(a value is appended to it)" % (table.name, key, kind))
    for key in REQUIRED_KEYS:
        if key not in ref:
            problems.append("%s: required key '%s' is missing" % (reference.name, key))
    for prefix, suffixes in DYNAMIC_FAMILIES.items():
        for suffix in suffixes:
            if prefix + suffix not in ref:
                problems.append("%s: key '%s' is missing (the code builds it from '%s')"
                                % (reference.name, prefix + suffix, prefix))
    return ref


def check_keys_md(root, ref, problems):
    path = os.path.join(root, "tools", "l10n", "KEYS.md")
    if not ref or not os.path.isfile(path):
        return
    listed = []
    with open(path, encoding="utf-8") as f:
        for line in f:
            m = re.match(r"\|\s*`([A-Za-z_][A-Za-z0-9_]*)`\s*\|", line)
            if m:
                listed.append(m.group(1))
    for key in sorted(set(ref) - set(listed)):
        problems.append("KEYS.md: key '%s' of the tables is not listed" % key)
    for key in sorted(set(listed) - set(ref)):
        problems.append("KEYS.md: lists '%s', which is not in the tables" % key)
    seen = set()
    for key in listed:
        if key in seen:
            problems.append("KEYS.md: '%s' is listed twice" % key)
        seen.add(key)


def source_keys(root):
    """Yields (file, line, literal, is_prefix) for every key literal in src/."""
    src = os.path.join(root, "src")
    for base, _, files in os.walk(src):
        for name in sorted(files):
            if not name.endswith(SOURCE_EXTENSIONS):
                continue
            path = os.path.join(base, name)
            with open(path, encoding="utf-8", errors="replace") as f:
                text = f.read()
            for m in SOURCE_PATTERN.finditer(text):
                line = text.count("\n", 0, m.start()) + 1
                yield os.path.relpath(path, root), line, m.group(1), bool(m.group(2))


def label_keys(node, found, where):
    if isinstance(node, dict):
        if node.get("class") == LABEL_CLASS:
            found.append((where, node.get(LABEL_KEY_FIELD)))
        for value in node.values():
            label_keys(value, found, where)
    elif isinstance(node, list):
        for value in node:
            label_keys(value, found, where)


def check_usage(root, ref, problems):
    if not ref:
        return
    for path, line, key, is_prefix in source_keys(root):
        if is_prefix:
            if not any(k.startswith(key) for k in ref):
                problems.append("%s:%d: no key starts with '%s'" % (path, line, key))
        elif key not in ref:
            problems.append("%s:%d: key '%s' is not in the tables" % (path, line, key))
    assets = os.path.join(root, "assets")
    for base, _, files in os.walk(assets):
        for name in sorted(files):
            if not name.endswith(".json"):
                continue
            path = os.path.join(base, name)
            rel = os.path.relpath(path, root)
            try:
                with open(path, encoding="utf-8") as f:
                    document = json.load(f)
            except (ValueError, UnicodeDecodeError) as error:
                problems.append("%s: cannot read JSON to check its labels: %s" % (rel, error))
                continue
            found = []
            label_keys(document, found, rel)
            for where, key in found:
                if not isinstance(key, str) or not key:
                    problems.append("%s: a %s has no \"%s\"" % (where, LABEL_CLASS, LABEL_KEY_FIELD))
                elif key not in ref:
                    problems.append("%s: label key '%s' is not in the tables" % (where, key))


def run(root):
    problems = []
    ref = check_tables(root, problems)
    check_keys_md(root, ref, problems)
    check_usage(root, ref, problems)
    return problems


# ---------------------------------------------------------------- self-test

def write_table(root, code, texts, head='<?xml version="1.0" encoding="utf-8"?>\n', extra=""):
    table_dir = os.path.join(root, TABLE_DIR)
    os.makedirs(table_dir, exist_ok=True)
    body = "".join("    <%s>%s</%s>\n" % (k, v, k) for k, v in texts.items())
    with open(os.path.join(table_dir, TABLE_PREFIX + code + ".xml"), "w", encoding="utf-8") as f:
        f.write(head + "<Localization>\n  <Texts language=\"%s\">\n%s%s  </Texts>\n</Localization>\n"
                % (code, body, extra))


def fixture(root):
    """A clean set of tables: every required key plus one placeholder key."""
    texts = {k: "t" for k in REQUIRED_KEYS}
    for prefix, suffixes in DYNAMIC_FAMILIES.items():
        for s in suffixes:
            texts[prefix + s] = "t"
    texts["Unlock_Info"] = "* stars"
    texts["Level_Unlock_Text"] = "* (@)"
    texts["User_ID"] = "ID: "
    for code, _ in LANGUAGES:
        write_table(root, code, texts)
    return texts


def self_test():
    cases = []

    def case(name, mutate, expected):
        cases.append((name, mutate, expected))

    def put(path, text):
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)

    case("clean", lambda r, t: None, [])
    case("missing and extra key",
         lambda r, t: write_table(r, "de", dict(list(t.items())[1:], Extra_Key="x")),
         ["Bike_de.xml: missing key 'Popup_Quit'", "Bike_de.xml: extra key 'Extra_Key'"])
    case("empty text", lambda r, t: write_table(r, "fr", dict(t, Button_Yes="  ")),
         ["Bike_fr.xml: key 'Button_Yes' has an empty text"])
    case("placeholder lost", lambda r, t: write_table(r, "ja", dict(t, Level_Unlock_Text="* ()")),
         ["Bike_ja.xml: key 'Level_Unlock_Text' has 0 '@' placeholder(s), English has 1"])
    case("placeholder doubled", lambda r, t: write_table(r, "th", dict(t, Unlock_Info="* *")),
         ["Bike_th.xml: key 'Unlock_Info' has 2 '*' placeholder(s), English has 1"])
    case("trailing space dropped", lambda r, t: write_table(r, "ru", dict(t, User_ID="ID:")),
         ["Bike_ru.xml: key 'User_ID' must end with a space"])
    case("duplicate key", lambda r, t: write_table(r, "it", t, extra="    <Button_No>x</Button_No>\n"),
         ["Bike_it.xml: duplicate key 'Button_No'"])
    case("broken XML", lambda r, t: write_table(r, "es", dict(t, Button_Ok="A & B")),
         ["Bike_es.xml: not well-formed XML"])
    case("comment before root", lambda r, t: write_table(
        r, "pt", t, head='<?xml version="1.0" encoding="utf-8"?>\n<!-- x -->\n'),
         ["Bike_pt.xml: the root element must be the only top-level node"])
    case("no declaration", lambda r, t: write_table(r, "vi", t, head=""),
         ["Bike_vi.xml: does not start with the XML declaration"])
    case("nested element", lambda r, t: write_table(r, "tr", dict(t, Button_Ok="<b>OK</b>")),
         ["Bike_tr.xml: key 'Button_Ok' holds a nested element"])
    case("missing table", lambda r, t: os.remove(os.path.join(r, TABLE_DIR, "Bike_hi.xml")),
         ["Bike_hi.xml: missing table for language 'hi'"])
    case("unknown table", lambda r, t: write_table(r, "pl", t),
         ["Bike_pl.xml: table for a language the game does not know"])
    case("wrong font attribute", lambda r, t: put(
        os.path.join(r, TABLE_DIR, "Bike_ko.xml"),
        '<?xml version="1.0"?>\n<L><T font="Arial.ttf">%s</T></L>\n'
        % "".join("<%s>%s</%s>" % (k, v, k) for k, v in t.items())),
         ["Bike_ko.xml: font attribute 'Arial.ttf', the game uses 'Font/BMDOHYEON_ttf'"])
    case("required key absent everywhere", lambda r, t: [
        write_table(r, c, {k: v for k, v in t.items() if k != "Stage_Theme5"}) for c, _ in LANGUAGES],
         ["Bike_en.xml: key 'Stage_Theme5' is missing"])
    case("source keys", lambda r, t: put(os.path.join(r, "src", "menu", "X.cpp"),
        'auto a = mgr->LocalizationText("Popup_Quit");\n'
        'auto b = mgr->LocalizationText("Popup_Gone") + " ";\n'
        'label->ChangeKey("Bike_Name" + std::to_string(n));\n'
        'label->ChangeKey("Nope_" + s);\n'
        'label->SetKeyAndReplace("Unlock_Info", "*", n);\n'),
         ["src/menu/X.cpp:2: key 'Popup_Gone' is not in the tables",
          "src/menu/X.cpp:4: no key starts with 'Nope_'"])
    case("asset labels", lambda r, t: put(os.path.join(r, "assets", "Prefab", "P.json"), json.dumps(
        {"name": "P", "children": [{"components": [
            {"class": "LocalizationTextSetting", "key": "Button_Yes"},
            {"class": "LocalizationTextSetting", "key": "Button_Maybe"},
            {"class": "LocalizationTextSetting"},
            {"class": "Text", "key": "Not_A_Label"}]}]})),
         ["assets/Prefab/P.json: label key 'Button_Maybe' is not in the tables",
          "assets/Prefab/P.json: a LocalizationTextSetting has no \"key\""])
    case("KEYS.md out of step", lambda r, t: put(os.path.join(r, "tools", "l10n", "KEYS.md"),
        "| Key | Use |\n|---|---|\n" + "".join("| `%s` | x |\n" % k for k in list(t)[1:])
        + "| `Old_Key` | x |\n"),
         ["KEYS.md: key 'Popup_Quit' of the tables is not listed",
          "KEYS.md: lists 'Old_Key', which is not in the tables"])

    failures = 0
    for name, mutate, expected in cases:
        with tempfile.TemporaryDirectory() as root:
            texts = fixture(root)
            mutate(root, texts)
            problems = run(root)
            ok = bool(problems) == bool(expected) and all(
                any(p.startswith(e) for p in problems) for e in expected)
            if len(expected) and len(problems) > 3 * len(expected) + 2:
                ok = False
            if not ok:
                failures += 1
                print("self-test FAILED: %s\n  expected: %s\n  got: %s" % (name, expected, problems))
    print("self-test: %d cases, %d failed" % (len(cases), failures))
    return 1 if failures else 0


def main(argv):
    if len(argv) > 1 and argv[1] == "--self-test":
        return self_test()
    if len(argv) > 1 and argv[1] in ("-h", "--help"):
        print(__doc__)
        return 0
    root = argv[1] if len(argv) > 1 else os.path.dirname(
        os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    problems = run(root)
    for p in problems:
        print(p)
    if problems:
        print("%d localisation problem(s)" % len(problems))
        return 1
    print("localisation tables OK")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
