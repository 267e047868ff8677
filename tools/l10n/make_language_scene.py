#!/usr/bin/python3
"""Writes assets/Scenes/LanguagesScene.json: one label per language, each in the
language's own font, to look at every table's script drawn at once.

    /usr/bin/python3 tools/l10n/make_language_scene.py
"""
import json
import pathlib
import xml.etree.ElementTree as ET

ROOT = pathlib.Path(__file__).resolve().parents[2]
CODES = ["en", "ko", "ja", "zh-Hans", "zh-Hant", "de", "it", "es", "fr", "id", "pt", "vi",
         "tr", "th", "ru", "hi"]
# the game's font choice per language (LocalizationParsingManager::FontFor)
RUSSO = {"en", "de", "es", "fr", "pt", "tr", "ru"}
DISPLAY = {"ja", "zh-Hans", "zh-Hant", "it", "id", "vi"}
KEY = "Loading_Tip1"


def font_for(code):
    if code in RUSSO:
        return "Font/Russo_One"
    if code in DISPLAY:
        return "Font/NotoSansDisplay-Bold"
    return {"ko": "Font/BMDOHYEON_ttf", "th": "Font/NotoSansThai-Bold",
            "hi": "Font/NotoSansDevanagari-Bold"}[code]


def main():
    rows = []
    for i, code in enumerate(CODES):
        texts = ET.parse(ROOT / f"assets/Localization/Bike_{code}.xml").getroot()[0]
        name = texts.get("name", code)
        phrase = texts.find(KEY).text
        y = -40 - i * 80
        rows.append({
            "name": f"Row {code}",
            "components": [
                {"class": "RectTransform", "anchorMin": [0, 1], "anchorMax": [1, 1],
                 "pivot": [0.5, 1], "anchoredPosition": [0, y], "sizeDelta": [-40, 74]},
                {"class": "Image", "sprite": "Sprites/UI/panel_inner", "type": "Sliced",
                 "raycastTarget": False}],
            "children": [{
                "name": "Label",
                "components": [
                    {"class": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
                     "sizeDelta": [-30, -8]},
                    {"class": "Text", "text": f"{name}: {phrase}", "font": font_for(code),
                     "language": code, "fontSize": 30, "alignment": "MiddleLeft",
                     "resizeTextForBestFit": True, "resizeTextMinSize": 16,
                     "resizeTextMaxSize": 30, "color": [1, 1, 1, 1], "raycastTarget": False}]}]})
    scene = {
        "settings": {},
        "objects": [
            {"name": "Main Camera", "components": [
                {"class": "Camera", "clearFlags": "SolidColor", "backgroundColor": "#16254A"}]},
            {"name": "Canvas", "components": [{"class": "Canvas"}], "children": rows}]}
    out = ROOT / "assets/Scenes/LanguagesScene.json"
    out.write_text(json.dumps(scene, ensure_ascii=False, indent=1) + "\n", encoding="utf-8")
    print(f"wrote {out}")


if __name__ == "__main__":
    main()
