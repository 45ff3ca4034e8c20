#!/usr/bin/env python3
"""Writes the fuzz targets' seed corpora (corpus/<target>/) from the generated data of
a game folder: a few small files of each kind, so that the corpora stay small. Also
writes the hand-made inputs of faults found outside a fuzzing run (crashes/<target>/
issue13-*), which the regression replays with every crash input.
Usage: make_seeds.py GAME_DIR"""
import os
import re
import struct
import sys

game = sys.argv[1]
here = os.path.dirname(os.path.abspath(__file__))


def out(target, name, data):
    folder = os.path.join(here, "corpus", target)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), "wb") as f:
        f.write(data)


def read(path):
    with open(os.path.join(game, path), "rb") as f:
        return f.read()


def x_binary(text):
    """The text form of an X mesh as the binary form: one token per name, brace, string
    and number (integers and floats as one-element lists)."""
    body = text[16:].decode("ascii")
    tokens = re.findall(r'"[^"]*"|[{}]|[^\s;,{}"]+', body)
    b = bytearray(b"xof 0302bin 0032")
    for t in tokens:
        if t == "{":
            b += struct.pack("<H", 10)
        elif t == "}":
            b += struct.pack("<H", 11)
        elif t.startswith('"'):
            s = t[1:-1].encode()
            b += struct.pack("<HI", 2, len(s)) + s + struct.pack("<H", 20)
        elif re.fullmatch(r"-?\d+", t):
            b += struct.pack("<HII", 6, 1, int(t) & 0xFFFFFFFF)
        elif re.fullmatch(r"-?[\d.]+(e[-+]?\d+)?", t, re.I):
            b += struct.pack("<HIf", 7, 1, float(t))
        else:
            s = t.encode()
            b += struct.pack("<HI", 1, len(s)) + s
    return bytes(b)


out("config", "default.dat", read("config.dat"))
out("bd1", "map9.bd1", read("vond/map9/temp.bd1"))
for stem in ("map9/ext", "map12/ext"):
    out("pd1", stem.replace("/", "_"), read("vond/%s.pd1" % stem) + b"\nMSG\n" + read("vond/%s.msg" % stem))
for mif in ("duel_night.mif", "warehouse_shift.mif"):
    with open(os.path.join(here, "..", "..", "data", "addon", mif), "rb") as f:
        out("mif", mif, f.read())
for stem in ("map9/ext", "map10/op"):
    out("briefing", stem.replace("/", "_") + ".txt", read("vond/%s.txt" % stem))
out("addon_object", "crate.txt",
    b".\\vond\\article\\dan.x\r\n.\\vond\\model\\bullet.bmp\r\n20\r\n30\r\n.\\vond\\sound\\cco.wav\r\n6\r\n")
out("addon_object", "bare.txt", b"vond/model/bullet.x\nnothing.bmp\n-5\n300\n!\n\n")
for path in ("vond/article/dan.x", "vond/model/bullet.x"):
    name = os.path.basename(path)
    out("x_text", name, read(path))
    out("x_binary", name, x_binary(read(path)))
out("image", "bullet.bmp", read("vond/model/bullet.bmp"))
out("image", "yakkyou.dds", read("vond/yakkyou.dds"))
out("wav", "hit2.wav", read("vond/sound/hit2.wav"))


def crafted(target, name, data):
    folder = os.path.join(here, "crashes", target)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, "issue13-" + name), "wb") as f:
        f.write(data)


NAN = struct.pack("<I", 0x7FC00000)
# 4,194,304 materials in 56 bytes: once 4.2 million empty subsets.
crafted("x_text", "materials-56-bytes.x", b"xof 0302txt 0032\nMesh{0;0;MeshMaterialList{4194304;0;;}}")
# A binary mesh whose vertex count says 2.6 million.
binary = bytearray(x_binary(read("vond/model/bullet.x")))
first_list = binary.index(struct.pack("<HI", 6, 1))
binary[first_list + 6:first_list + 10] = struct.pack("<I", 2600000)
crafted("x_binary", "vertex-count.x", bytes(binary))
# Texture names that leave the add-on folder: devices, root, "..".
bd1 = bytearray(read("vond/map9/temp.bd1"))
names = [b"../../../../../../../dev/zero", b"/dev/stdin", b"/etc/passwd", b"..\\..\\..\\dev\\zero"]
for i, n in enumerate(names):
    bd1[31 * i:31 * i + 31] = n.ljust(31, b"\0")[:31]
crafted("bd1", "outside-names.bd1", bytes(bd1))
# One NaN corner in block 0, one in block 20.
bd1 = bytearray(read("vond/map9/temp.bd1"))
bd1[312:316] = NAN
bd1[312 + 20 * 316:316 + 20 * 316] = NAN
crafted("bd1", "nan-blocks.bd1", bytes(bd1))
# A NaN position in every point: the player and the camera once stayed at NaN.
pd1 = bytearray(read("vond/map9/ext.pd1"))
for i in range(struct.unpack("<h", pd1[:2])[0]):
    pd1[2 + 20 * i:6 + 20 * i] = NAN
crafted("pd1", "nan-points", bytes(pd1) + b"\nMSG\n" + read("vond/map9/ext.msg"))
# A mission whose map is a device and whose points are a folder.
crafted("mif", "devices.mif", b"DEVICES\r\nDevices\r\n/dev/zero\r\n.\\vond\\map9\\\r\n0\r\n0\r\n/dev/stdin\r\n"
        b"/dev/zero\r\n..\\..\\etc\\passwd\r\nNothing to see.\r\n")
