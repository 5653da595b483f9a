#!/usr/bin/env python3
"""Draws the program's images into resources/images with ImageMagick.

Simple flat shapes in the program's dark grey look. Run from anywhere:
    python3 scripts/make-images.py
Needs ImageMagick's `convert` and the Noto Sans CJK Bold font (fonts-noto-cjk).
"""

import os
import subprocess
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = os.path.join(ROOT, "resources", "images")
FONT = "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc"

GREY = "rgb(161,161,161)"
LIGHT = "rgb(214,214,214)"
TEXT = "rgb(216,216,216)"
PANEL = "rgb(22,22,22)"
DARK = "rgb(46,46,46)"
BLUE = "rgb(0,161,214)"
GREEN = "rgb(0,150,65)"


def convert(name, args):
    path = os.path.join(OUT, name)
    cmd = ["convert"] + args + ["-strip", "-define", "png:exclude-chunks=date,time", path]
    subprocess.run(cmd, check=True)
    print("wrote", os.path.relpath(path, ROOT))


def canvas(w, h, bg="none"):
    return ["-size", f"{w}x{h}", f"xc:{bg}"]


def headphones(name, colour):
    # Head band (thick arc) and two ear cups.
    convert(name, canvas(512, 512) + [
        "-fill", "none", "-stroke", colour, "-strokewidth", "44",
        "-draw", "arc 76,70 436,430 180,360",
        "-stroke", "none", "-fill", colour,
        "-draw", "roundrectangle 40,250 150,470 30,30",
        "-draw", "roundrectangle 362,250 472,470 30,30",
    ])


def jack(name, colour):
    # A jack plug lying diagonally: tip, rings, sleeve, grip and cable.
    convert(name, canvas(512, 450) + [
        "-fill", colour, "-stroke", "none",
        "-draw", "translate 256,225 rotate -35 "
                 "roundrectangle -230,-14 -196,14 12,12 "
                 "rectangle -190,-16 -150,16 "
                 "rectangle -144,-20 -80,20 "
                 "roundrectangle -74,-46 60,46 16,16 "
                 "rectangle 60,-24 110,24",
        "-fill", "none", "-stroke", colour, "-strokewidth", "26",
        "-draw", "translate 256,225 rotate -35 bezier 110,0 190,0 200,90 260,120",
    ])


def down_arrow():
    convert("down_arrow.png", canvas(20, 12) + [
        "-fill", TEXT, "-draw", "polygon 2,2 18,2 10,11"])


def ws_icons():
    # Save: a floppy disk.
    convert("ws_save.png", canvas(32, 32) + [
        "-fill", TEXT, "-draw", "roundrectangle 4,4 28,28 3,3",
        "-fill", PANEL, "-draw", "rectangle 9,5 23,12",
        "-fill", TEXT, "-draw", "rectangle 18,6 21,11",
        "-fill", PANEL, "-draw", "rectangle 8,17 24,27"])
    # Load: an open folder with an arrow.
    convert("ws_load.png", canvas(32, 32) + [
        "-fill", TEXT, "-draw", "polygon 3,8 12,8 14,11 27,11 27,27 3,27",
        "-fill", PANEL, "-draw", "polygon 15,14 15,20 11,20 16,25 21,20 17,20 17,14"])
    # Delete: a bin.
    convert("ws_delete.png", canvas(32, 32) + [
        "-fill", TEXT,
        "-draw", "rectangle 6,7 26,9",
        "-draw", "rectangle 13,4 19,7",
        "-draw", "polygon 8,11 24,11 22,28 10,28",
        "-fill", PANEL,
        "-draw", "rectangle 12,14 13,25",
        "-draw", "rectangle 15,14 16,25",
        "-draw", "rectangle 18,14 19,25"])


def gear():
    teeth = " ".join(["rotate 45 rectangle -3,-15 3,-9"] * 8)
    convert("global_setting.png", canvas(32, 32) + [
        "-fill", TEXT, "-draw", f"translate 16,16 {teeth}",
        "-draw", "circle 16,16 16,5",
        "-fill", PANEL, "-draw", "circle 16,16 16,12"])


def window_buttons():
    convert("minimize.png", canvas(24, 24) + [
        "-fill", TEXT, "-draw", "rectangle 6,15 18,16"])
    convert("close.png", canvas(24, 24) + [
        "-stroke", TEXT, "-strokewidth", "2",
        "-draw", "line 7,7 17,17", "-draw", "line 17,7 7,17"])


def confirm_tick():
    # The check mark shown in checked boxes ("确定" = OK).
    convert("确定.png", canvas(16, 16) + [
        "-fill", "none", "-stroke", "white", "-strokewidth", "2",
        "-draw", "polyline 3,8 7,12 13,4"])


def logos():
    convert("vexlora.png", canvas(300, 50) + [
        "-font", FONT, "-pointsize", "34", "-fill", TEXT, "-gravity", "center",
        "-annotate", "+0+0", "VEXLORA",
        "-fill", BLUE, "-draw", "rectangle 8,44 292,46"])
    convert("vexlora_Small.png", canvas(150, 25) + [
        "-font", FONT, "-pointsize", "17", "-fill", TEXT, "-gravity", "center",
        "-annotate", "+0+0", "VEXLORA"])
    convert("VX_128x128.png", canvas(128, 128) + [
        "-fill", "rgb(40,40,40)", "-draw", "roundrectangle 4,4 123,123 22,22",
        "-fill", "none", "-stroke", BLUE, "-strokewidth", "4",
        "-draw", "roundrectangle 10,10 117,117 18,18",
        "-stroke", "none", "-font", FONT, "-pointsize", "58", "-fill", TEXT,
        "-gravity", "center", "-annotate", "+0+0", "VX"])


def mobile_notice(name, heading, steps, normal, mobile):
    w, h = 1540, 910
    args = canvas(w, h, PANEL) + [
        "-font", FONT, "-fill", TEXT,
        "-pointsize", "54", "-gravity", "north", "-annotate", "+0+50", heading,
        "-gravity", "northwest", "-pointsize", "34"]
    y = 170
    for i, step in enumerate(steps, 1):
        args += ["-fill", BLUE, "-draw", f"circle 120,{y + 24} 120,{y + 2}",
                 "-fill", "white", "-annotate", f"+{110 if i < 10 else 102}+{y + 2}", str(i),
                 "-fill", TEXT, "-annotate", f"+170+{y}", step]
        y += 85
    # Front-panel lights: four lit pairs in normal mode, two in mobile mode.
    def lights(x0, pairs, caption):
        out = ["-fill", DARK, "-draw", f"roundrectangle {x0},560 {x0 + 560},760 20,20"]
        for p in range(4):
            cx = x0 + 80 + p * 135
            colour = GREEN if p < pairs else "rgb(70,70,70)"
            out += ["-fill", colour,
                    "-draw", f"circle {cx},630 {cx},612",
                    "-draw", f"circle {cx + 45},630 {cx + 45},612"]
        out += ["-fill", TEXT, "-pointsize", "30", "-annotate", f"+{x0 + 40}+690", caption]
        return out
    args += lights(150, 4, normal) + lights(830, 2, mobile)
    convert(name, args)


def write_qrc():
    names = sorted(n for n in os.listdir(OUT) if n.endswith(".png"))
    path = os.path.join(ROOT, "resources", "images.qrc")
    with open(path, "w", encoding="utf-8") as f:
        f.write('<RCC>\n    <qresource prefix="/">\n')
        for n in names:
            f.write(f"        <file>images/{n}</file>\n")
        f.write("    </qresource>\n</RCC>\n")
    print("wrote", os.path.relpath(path, ROOT))


def main():
    os.makedirs(OUT, exist_ok=True)
    if not os.path.exists(FONT):
        sys.exit("missing font " + FONT + " (install fonts-noto-cjk)")
    headphones("HP.png", GREY)
    headphones("HP_214.png", LIGHT)
    jack("LINEOUT.png", GREY)
    jack("LINEOUT_214.png", LIGHT)
    down_arrow()
    ws_icons()
    gear()
    window_buttons()
    confirm_tick()
    logos()
    mobile_notice(
        "MobileNoticeEN.png", "How to switch the operating mode",
        ["Turn the interface off with the switch on its rear panel.",
         "Switch it on while holding the +48V button of channel 1 on the front panel.",
         "Push that button to toggle between normal mode and mobile-application mode.",
         "Switch the interface off and on again to complete the change."],
        "Normal mode", "Mobile-application mode")
    mobile_notice(
        "MobileNoticeCN.png", "如何切换工作模式",
        ["使用后面板上的电源开关关闭声卡。",
         "按住前面板通道 1 的 +48V 按钮的同时打开声卡。",
         "按下该按钮，在普通模式和手机应用模式之间切换。",
         "关闭声卡后再次打开，完成切换。"],
        "普通模式", "手机应用模式")
    write_qrc()


if __name__ == "__main__":
    main()
