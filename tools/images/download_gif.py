#!/usr/bin/env python3
"""Draws the download button's animation (a downward arrow dropping into a
tray, 8 frames of 20 x 20 pixels) and writes it as an animated GIF:
download_gif.py out.gif"""
import struct
import sys

W = H = 20
PALETTE = [(0, 0, 0), (0xcf, 0xcf, 0xcf), (0x8c, 0xc4, 0xff), (0x4a, 0x90, 0xe2)]  # 0 transparent


def frame(step):
    px = [[0] * W for _ in range(H)]
    # tray
    for x in range(3, 17):
        px[17][x] = 1
    for y in range(13, 18):
        px[y][3] = px[y][16] = 1
    # arrow: shaft and head, moving down by step
    top = 1 + step
    for y in range(top, min(top + 6, 15)):
        for x in (9, 10):
            px[y][x] = 3 if step % 2 else 2
    head = top + 6
    for i in range(4):
        y = head + i
        if y > 15:
            break
        for x in range(6 + i, 14 - i):
            px[y][x] = 3 if step % 2 else 2
    return px


def lzw(indices, min_size=2):
    clear, end = 1 << min_size, (1 << min_size) + 1
    codes = []
    table = {(i,): i for i in range(clear)}
    size, nxt = min_size + 1, end + 1
    codes.append((clear, size))
    cur = ()
    for v in indices:
        cand = cur + (v,)
        if cand in table:
            cur = cand
            continue
        codes.append((table[cur], size))
        if nxt < 4096:
            table[cand] = nxt
            nxt += 1
            if nxt - 1 == (1 << size) and size < 12:
                size += 1
        else:
            codes.append((clear, size))
            table = {(i,): i for i in range(clear)}
            size, nxt = min_size + 1, end + 1
        cur = (v,)
    if cur:
        codes.append((table[cur], size))
    codes.append((end, size))
    out, acc, bits = bytearray(), 0, 0
    for code, n in codes:
        acc |= code << bits
        bits += n
        while bits >= 8:
            out.append(acc & 0xFF)
            acc >>= 8
            bits -= 8
    if bits:
        out.append(acc & 0xFF)
    return bytes(out)


def main(path):
    data = bytearray(b"GIF89a" + struct.pack("<HHBBB", W, H, 0xF1, 0, 0))
    for r, g, b in PALETTE:
        data += bytes((r, g, b))
    data += b"\x21\xff\x0bNETSCAPE2.0\x03\x01\x00\x00\x00"  # loop for ever
    for step in range(8):
        px = frame(step)
        data += b"\x21\xf9\x04\x09" + struct.pack("<H", 10) + b"\x00\x00"  # 100 ms, transparent index 0
        data += b"\x2c" + struct.pack("<HHHHB", 0, 0, W, H, 0)
        data += b"\x02"
        body = lzw([v for row in px for v in row])
        for i in range(0, len(body), 255):
            chunk = body[i:i + 255]
            data += bytes((len(chunk),)) + chunk
        data += b"\x00"
    data += b"\x3b"
    with open(path, "wb") as f:
        f.write(data)


if __name__ == "__main__":
    main(sys.argv[1])
