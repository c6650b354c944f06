#!/usr/bin/env python3
"""Writes the hand-made seeds of the fuzz targets into fuzz/corpus/<target>/. The seeds are committed;
run this again only to change them. The other files there (inputs that fuzz runs found, and fixed
findings) are the regression corpus and stay."""
import os

HERE = os.path.dirname(os.path.abspath(__file__))


def check_byte(packet):
    s = 0
    for b in packet:
        s += b
        if s > 255:
            s = (s & 0xFF) + 1
    return s ^ 0xFF


def frame(packet):
    return b"@" + bytes(packet + [check_byte(packet)]).hex().upper().encode() + b"\r"


def packet(ptype, index, sub, data=(0, 0, 0, 0)):
    return [ptype, index & 0xFF, index >> 8, sub] + list(data)


# Operations of receive_chunks_fuzz.
def request(ptype, index, sub):
    return bytes([0, ptype, index & 0xFF, index >> 8, sub])


def wait(ms):
    return bytes([1, ms // 4])


def raw(data, cuts=()):
    return bytes([2, len(data)]) + data + bytes([len(cuts)] + list(cuts))


def answer(pkt, flags=0, noise=b"", cuts=()):
    return bytes([3] + pkt + [flags | (len(noise) << 4)]) + noise + bytes([len(cuts)] + list(cuts))


def text_data(text, sub):
    chunk = text.encode()[4 * sub:4 * sub + 4]
    return list(chunk.ljust(4, b"\0"))


def receive_seeds():
    seeds = {}
    seeds["detect"] = bytes([0]) + request(0x10, 0x2000, 0) + wait(12) + answer(
        packet(0x11, 0x2000, 0, (3, 0, 0, 0)), cuts=(1, 10)) + wait(100)
    # TransmitPower asked, ChannelStart answered: a stray that must not be stored.
    seeds["stray_index"] = bytes([4]) + request(0x10, 0x2000, 0) + wait(12) + answer(
        packet(0x11, 0x2000, 0, (3, 0, 0, 0))) + request(0x10, 0x2203, 0) + wait(12) + answer(
        packet(0x11, 0x2204, 0, (18, 0, 0, 0)), cuts=(5, 6, 7)) + wait(500)
    text = b""
    for sub in range(3):
        text += request(0x10, 0x1002, sub) + wait(12) + answer(
            packet(0x11, 0x1002, sub, text_data("V1.23 build 7", sub)), cuts=(sub * 3,))
    text += answer(packet(0x11, 0x1002, 2, text_data("V1.23 build 7", 2)))  # repeated frame
    seeds["info_text"] = bytes([1]) + text + wait(100)
    interp = request(0x10, 0x7100, 0) + wait(12) + answer(packet(0x11, 0x7100, 0, (0, 0, 30, 45)))
    interp += request(0x10, 0x7100, 1) + wait(12) + answer(packet(0x11, 0x7100, 1, (13, 7, 3, 21)))
    name = "CRANE-LOE-LOGIC-V2"
    for sub in range(2, 8):
        interp += request(0x10, 0x7100, sub) + wait(12) + answer(
            packet(0x11, 0x7100, sub, text_data(name, sub - 2)))
    seeds["interpreter"] = bytes([2 | 8]) + interp
    seeds["operating_time"] = bytes([0]) + request(0x10, 0x1101, 0) + wait(12) + answer(
        packet(0x11, 0x1101, 0, (9, 5, 0xD2, 0x04)), flags=2, noise=b"xx")
    two = frame(packet(0x11, 0x2000, 0, (52, 0, 0, 0))) + frame(packet(0x11, 0x2201, 0, (10, 0, 0, 0)))
    seeds["two_frames"] = bytes([4]) + request(0x10, 0x2000, 0) + wait(12) + raw(b"~~" + two, cuts=(3, 21, 22))
    seeds["refusals"] = bytes([1]) + request(0x12, 0x2203, 0) + wait(12) + answer(
        packet(0xFD, 0x2203, 0)) + request(0x21, 0x2000, 0) + wait(12) + answer(
        packet(0xFE, 0x2000, 0), flags=1) + wait(250) + answer(packet(0xFF, 0, 0)) + request(
        0x14, 0, 0) + wait(12) + answer(packet(0x15, 0, 0)) + request(0x12, 0x2203, 0) + wait(12) + answer(
        packet(0x13, 0x2203, 0))
    seeds["late_answer"] = bytes([0]) + request(0x10, 0x2000, 0) + wait(700) + answer(
        packet(0x11, 0x2000, 0, (10, 0, 0, 0)))
    return seeds


def settings_seeds():
    return {
        "written": b"COM=3\r\nLNG=1\r\nOP1=0\r\nOP2=1\r\nOP3=0\r\nOP4=2.5\r\nAUT=Gurken\r\n",
        "path_port": b"COM=/dev/ttyUSB0\r\nLNG=0\r\nOP4=0\r\nAUT=\r\n",
        "odd_lines": b"lng=1\nLNG=1\rOP4=2,5\nAUT= tANNEN4711 \nCOM=99999\nOP1=x\n",
        "lang_only": b"LNG=1",
    }


def frame_codec_seeds():
    return {
        "echo": b"@0000000000000000FF\r",
        "answer": frame(packet(0x11, 0x2203, 0, (20, 0, 0, 0))),
        "lower": frame(packet(0x11, 0x1101, 0, (9, 5, 0xD2, 4))).lower(),
        "short": b"@00000000000000FF\r",
        "all_ff": bytes([0xFF] * 8),
    }


def cli_write_seeds():
    def cli(config_index, level_index, as_write, args):
        return bytes([config_index, level_index, 1 if as_write else 0]) + "\n".join(args).encode()
    return {
        "power": cli(2, 0, True, ["TransmitPower=20", "ChannelStart=210"]),
        "shared": cli(0, 3, True, ["SystemAddress=65535", "OemCode=3", "ProdGrp=0", "--yes"]),
        "calibration": cli(2, 5, True, ["FreqComp=-10", "GainComp=-5", "PhaseComp=127", "--lang=de"]),
        "date_number": cli(4, 5, True, ["ProductionDate=07.03.2021", "ProductionNumber=4294967295"]),
        "signed": cli(2, 3, True, ["MinRSSI=-95", "RssiLnaMin=-1", "JoyInvert=65535"]),
        "options": cli(1, 1, False, ["--simulate", "3", "write", "Charger=1", "--password", "Reis"]),
    }


def scd_seeds():
    crlf = b"\r\n"
    plain = crlf.join([b"* Crane 7, north hall", b"* second line", b"*---", b"ConfigID=3",
                       b"SystemAddress=12345", b"OemCode=0", b"ProdGrp=0", b"TransmitPower= 20 ",
                       b"ChannelStart=?", b"ChannelStart=210", b"=ignored", b"no key here"]) + crlf
    sections = crlf.join([b"ComfigID=52", b"*INTERPRETER_START", b"0102A0FF", b"0a0b", b"*INTERPRETER_STOP",
                          b"*TEXTINDICES_START", b"00010203", b"*TEXTINDICES_STOP",
                          b"*FREQTAB_START", b"B#433050000", b"K#433075000", b"k#433100000", b"X#1",
                          b"K#999999999", b"*FREQTAB_STOP"]) + crlf
    return {
        "values": plain,
        "sections": sections,
        "with_crc": plain + bytes([0x12, 0x34, 0x56, 0x78]),
        "freq_only": b"b#1\r\nK#2\r\nK#1000000000\r\n",
    }


def serial_number_seeds():
    def serial(address, oem, group_choice, config_id, text=b""):
        return bytes([address & 0xFF, (address >> 8) & 0xFF, (address >> 16) & 0xFF, (address >> 24) & 0xFF,
                      oem & 0xFF, oem >> 8, group_choice, config_id]) + text
    return {
        "short_oem": serial(5, 0, 0, 0, b"9820000005"),
        "group": serial(5, 7, 2, 2, b"4500700005"),
        "coded": serial(1, 254, 0, 1, b"9836207391"),
        "plain_9880": serial(12345, 249, 0, 1, b"988012345H"),
        "refused_oem": serial(300, 17, 0, 2, b"9839999991"),
        "negative": serial(0xFFFFFFFF, 255, 0, 3, b"-1"),
    }


def write(target, seeds):
    folder = os.path.join(HERE, "corpus", target)
    os.makedirs(folder, exist_ok=True)
    for name, data in seeds.items():
        with open(os.path.join(folder, name), "wb") as f:
            f.write(data)


write("receive_chunks", receive_seeds())
write("settings", settings_seeds())
write("frame_codec", frame_codec_seeds())
write("cli_write", cli_write_seeds())
write("scd", scd_seeds())
write("serial_number", serial_number_seeds())
