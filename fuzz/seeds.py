#!/usr/bin/env python3
"""Writes the seed inputs of the fuzz targets into fuzz/corpus/<target>/.

The targets read their inputs through libFuzzer's FuzzedDataProvider, which
takes integers from the end of the input; Input below records the values a
target is to consume, in the order it consumes them, and lays out the bytes
so that it reads exactly those. Each seed is one meaningful case.
"""

import os
import sys


class Input:
    def __init__(self):
        self.read_order = []  # bytes in the order the provider reads them

    def integer(self, value, low, high):
        """A value of ConsumeIntegralInRange(low, high)."""
        span = high - low
        offset = value - low
        assert 0 <= offset <= span
        count = 0
        while count < 8 and (span >> (8 * count)) > 0:
            count += 1
        for i in reversed(range(count)):
            self.read_order.append((offset >> (8 * i)) & 0xFF)
        return self

    def boolean(self, value):
        return self.integer(1 if value else 0, 0, 255)

    def byte(self, value):
        return self.integer(value, 0, 255)

    def data(self):
        return bytes(reversed(self.read_order))


# --- profile_fuzz -----------------------------------------------------------

PROFILE_ALPHABET = b"[]=;\"' \t\r\naAbBkKsS1\xe7\xc7\xe3\xc3"
PROFILE_NAMES = [b"a", b"A", b"Liga\xe7\xe3o", b"LIGA\xc7\xc3O", b"k", b" k "]


def profile_bytes(inp, text, max_length):
    inp.integer(len(text), 0, max_length)
    for c in text:
        index = PROFILE_ALPHABET.find(bytes([c]))
        if index >= 0:
            inp.byte(index)
        else:
            inp.byte(0xFF).byte(c)


def profile_text(inp, text, max_length):
    if text in PROFILE_NAMES:
        inp.boolean(True).integer(PROFILE_NAMES.index(text), 0, len(PROFILE_NAMES) - 1)
    else:
        inp.boolean(False)
        profile_bytes(inp, text, max_length)


def profile_operation(inp, operation, section, key, text, text_absent, capacity):
    inp.integer(operation, 0, 5)
    profile_text(inp, section, 12)
    profile_text(inp, key, 12)
    profile_text(inp, text, 300)
    inp.boolean(text_absent)
    if capacity <= 3:
        inp.integer(0, 0, 5).integer(capacity, 0, 3)
    elif capacity == 255:
        inp.integer(1, 0, 5)
    elif capacity == 8192:
        inp.integer(2, 0, 5)
    else:
        inp.integer(3, 0, 5).integer(capacity, 0, 300)


def profile_seeds():
    READ, KEYS, SECTIONS, WRITE, DELETE_KEY, DELETE_SECTION = range(6)
    ligacao = b"Liga\xe7\xe3o"
    seeds = {}

    inp = Input().boolean(True)
    profile_bytes(inp, b"[ Liga\xe7\xe3o ]\r\n  Servidor  =  srv01  \r\n", 2048)
    profile_operation(inp, READ, b"LIGA\xc7\xc3O", b"servidor", b"FAIL", False, 255)
    profile_operation(inp, KEYS, ligacao, b"k", b"", True, 8192)
    profile_operation(inp, SECTIONS, b"a", b"k", b"", True, 2)
    seeds["blanks_and_letter_case"] = inp

    inp = Input().boolean(False)
    profile_operation(inp, WRITE, b"a", b"k", b" \"quoted value\" ", False, 255)
    profile_operation(inp, WRITE, b"A", b"K", b"x" * 300, False, 255)
    profile_operation(inp, DELETE_KEY, b"a", b"k", b"", True, 0)
    profile_operation(inp, READ, b"a", b"k", b"default   ", False, 3)
    seeds["write_read_delete"] = inp

    inp = Input().boolean(True)
    profile_bytes(inp, b"; comment\n[a]\nk=1\n=empty name\n[]\n[b]\nx=2\n[a]\nk=dup\n", 2048)
    profile_operation(inp, KEYS, b"a", b"k", b"", False, 6)
    profile_operation(inp, SECTIONS, b"a", b"k", b"", True, 1)
    profile_operation(inp, DELETE_SECTION, b"a", b"k", b"ignored", False, 0)
    profile_operation(inp, SECTIONS, b"a", b"k", b"", True, 5)
    seeds["lists_cut_and_duplicates"] = inp
    return seeds


# --- coercion_fuzz ----------------------------------------------------------

NUMBER_PIECES = ["0", "1", "5", "9", "32767", "32768", "2147483647", "2147483648", ".", ",",
                 "-", "+", "(", ")", "$", "E", "e", "D", "&H", "&O", "F", " ", "\t", "%", "x",
                 "\u00a0", "00000000000000000000", "E99999999999"]
(EMPTY, NULL, I1, I2, I4, I8, UI1, UI2, UI4, UI8, R4, R8, R8_HALF, CY, DATE, DATE_RANGE, BSTR,
 BSTR_2, BOOL, ERROR, OBJECT, ARRAY) = range(22)


def kind(inp, which):
    return inp.integer(which, 0, 21)


def number_text(inp, pieces):
    inp.integer(len(pieces), 0, 12)
    for piece in pieces:
        inp.integer(1, 0, 9).integer(NUMBER_PIECES.index(piece), 0, len(NUMBER_PIECES) - 1)


def coercion_seeds():
    seeds = {}
    seeds["half_to_even_32767_5"] = kind(Input(), R8_HALF).integer(65535, -4294967296, 4294967296)
    seeds["i2_minimum"] = kind(Input(), I2).integer(-32768, -32768, 32767)
    inp = kind(Input(), BSTR)
    number_text(inp, [" ", "(", "32768", ")", " "])
    seeds["text_in_parentheses"] = inp
    inp = kind(Input(), BSTR)
    number_text(inp, ["&H", "F", "F", "F", "F"])
    seeds["hexadecimal_text"] = inp
    inp = kind(Input(), BSTR)
    number_text(inp, ["1", "E99999999999"])
    seeds["huge_exponent"] = inp
    # An object whose default value is an object whose default value is Null.
    inp = kind(Input(), OBJECT).integer(1, 0, 7).integer(1, 0, 3).boolean(True)
    kind(inp, OBJECT).integer(1, 0, 7).integer(1, 0, 3).boolean(True)
    kind(inp, NULL)
    seeds["object_default_null"] = inp
    # An object without a default value, inside an array.
    inp = kind(Input(), ARRAY).integer(2, 0, 3)
    kind(inp, OBJECT).integer(1, 0, 7).integer(1, 0, 3).boolean(False)
    kind(inp, EMPTY)
    seeds["array_with_object"] = inp
    seeds["currency_half"] = kind(Input(), CY).integer(25000, -(1 << 63), (1 << 63) - 1)
    return seeds


# --- connection_string_fuzz -------------------------------------------------

CONNECTION_ALPHABET = ";;==\"\"'' \t\r\nxX1.\\"


def text16(inp, alphabet, text, max_length):
    inp.integer(len(text), 0, max_length)
    for c in text:
        index = alphabet.find(c)
        if index >= 0:
            inp.byte(index)
        else:
            inp.byte(0xFF).integer(ord(c), 0, 0xFFFF)


def connection_seeds():
    def six(values):
        inp = Input()
        for value in values:
            inp.integer(1, 0, 7)
            text16(inp, CONNECTION_ALPHABET, value, 24)
        return inp

    return {
        "sql_login": six(["MSDataShape", "SQLOLEDB", "srv\\sql", "db1", "sa", "secret"]),
        "integrated_security": six(["MSDataShape", "SQLOLEDB", "srv", "db", "", ""]),
        "password_with_separators": six(["MSDataShape", "SQLOLEDB", "srv", "db", "",
                                         "p;Integrated Security=1"]),
        "quotes_and_blanks": six(["MSDataShape", "SQLOLEDB", " srv ", "d\"b'", "u'", "\"x\""]),
    }


# --- document_lists_fuzz ----------------------------------------------------

LIST_ALPHABET = "FTNC12 ,;"
PAIRS_ALPHABET = "FA1 ,;;"
CODE_ALPHABET = "FTNC12 ,;-"


def document_seeds():
    seeds = {}

    def listed(docs, doc_type, series):
        inp = Input().integer(0, 0, 2)
        text16(inp, LIST_ALPHABET, docs, 40)
        text16(inp, CODE_ALPHABET, doc_type, 5)
        text16(inp, CODE_ALPHABET, series, 5)
        return inp

    seeds["listed_without_last_semicolon"] = listed("NC,1;NCA,2", "NCA", "2")
    seeds["listed_series_with_spaces"] = listed("NC,1;NCA,2;", "NC", " 1 ")
    seeds["not_listed_inside_entry"] = listed("NC,1;NCA,2;", "C", "1")

    def pairs(text):
        inp = Input().integer(1, 0, 2)
        text16(inp, PAIRS_ALPHABET, text, 40)
        return inp

    seeds["pairs_last_element_unused"] = pairs(";;FA,1,X;FA, 1;FA,1")
    seeds["pairs_element_without_comma"] = pairs("FA;FA,1;")

    # Five distinct items of 13 characters and one found again: four whole
    # items and 8 characters of the fifth.
    inp = Input().integer(2, 0, 2).integer(5, 1, 6)
    for doc_type, number in [("FT", 15), ("FA", 13), ("NC", 11), ("FT", 12), ("FA", 14)]:
        text16(inp, CODE_ALPHABET, doc_type, 5)
        text16(inp, CODE_ALPHABET, "2", 5)
        inp.integer(number, -(1 << 31), (1 << 31) - 1).integer(2022, -32768, 32767)
    for index in [0, 1, 0, 2, 3, 4, 4]:
        inp.byte(index)
    seeds["reference_cut_at_60"] = inp
    return seeds


def main():
    corpus = os.path.join(os.path.dirname(os.path.abspath(__file__)), "corpus")
    targets = {
        "profile_fuzz": profile_seeds(),
        "coercion_fuzz": coercion_seeds(),
        "connection_string_fuzz": connection_seeds(),
        "document_lists_fuzz": document_seeds(),
    }
    for target, seeds in targets.items():
        folder = os.path.join(corpus, target)
        os.makedirs(folder, exist_ok=True)
        for name, inp in seeds.items():
            with open(os.path.join(folder, "seed-" + name), "wb") as out:
                out.write(inp.data())
    return 0


if __name__ == "__main__":
    sys.exit(main())
