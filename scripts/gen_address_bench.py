#!/usr/bin/env python3
"""Makes a copy of ULMbase.db with a full-size synthetic address classifier,
for timing the address look-ups (bench/address_bench).

    gen_address_bench.py <ULMbase.db> <copy.db> [--scale S] [--seed N]

The copy's classifier (rg, ds, ct, cn, st) is replaced by generated rows of
the size of the country's: about 85 regions, 2,500 districts, 20,000 cities,
150,000 settlements and 1,500,000 streets at scale 1, and one settlement of
a large city with 5,000 streets. The id-0 row of every
level is kept, the street types (tabbr) are the real ones. The folded names
and the streets' sort keys are filled as the database builder fills them.
Indexes are those of the schema, rebuilt after the rows are in. The source file is never
written.
"""
import argparse
import random
import shutil
import sqlite3
import sys

LEVELS = ("rg", "ds", "ct", "cn", "st")
# The settlements of a large city with long street lists: the longest list a picker
# loads, and two shorter ones for how the list grows.
LONG_STREET_LISTS = (5000, 1000, 100)

SYLLABLES = ("ба", "бо", "ва", "ве", "го", "да", "де", "жу", "за", "зе", "ка", "ки", "ко", "ла", "ле", "ли", "ло",
             "ма", "ми", "мо", "на", "не", "ни", "но", "па", "пе", "ра", "ре", "ро", "са", "се", "со", "та", "те",
             "то", "ту", "фе", "ха", "це", "ча", "ше", "ю", "я")
DISTRICT_ENDINGS = ("вский р-н", "нский р-н", "ский р-н")
CITY_KINDS = ("г", "г", "пгт", "рп")
SETTLEMENT_KINDS = ("с", "д", "п", "х", "ст-ца", "д", "с")


def sort_key(text):
    """The sort key of the program's Russian order (platform/RussianCollation.h),
    for the letters, digits and signs of the generated names: each character's
    weight (case folded, Latin, then Cyrillic with "ё" after "е") as one
    character, or three for the rare weights."""
    out = []
    for ch in text:
        c = ord(ch.lower()) if len(ch.lower()) == 1 else ord(ch)
        if ord("a") <= c <= ord("z"):
            out.append(chr(0x101 + c - ord("a")))
        elif 0x430 <= c <= 0x44F:
            i = c - 0x430
            out.append(chr(0x11B + (i + 1 if i > 5 else i)))
        elif c == 0x451:
            out.append(chr(0x11B + 6))
        elif chr(c).isalpha():
            out.extend((chr(0x13C), chr(0x200 + (c >> 8)), chr(0x200 + (c & 0xFF))))
        elif c < 0x7F:
            out.append(chr(c + 1))
        else:
            out.extend((chr(0x100), chr(0x200 + (c >> 8)), chr(0x200 + (c & 0xFF))))
    return "".join(out)


def word(rng, n_min=2, n_max=4):
    w = "".join(rng.choice(SYLLABLES) for _ in range(rng.randint(n_min, n_max)))
    return w[0].upper() + w[1:]


def index_for(rng, region_code):
    return "%03d%03d" % (100 + (region_code * 7) % 590, rng.randint(0, 999))


def spread(rng, total, parents):
    """Splits total children over the parents, each getting at least one."""
    counts = [1] * parents
    for _ in range(total - parents):
        counts[rng.randrange(parents)] += 1
    return counts


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("source")
    ap.add_argument("target")
    ap.add_argument("--scale", type=float, default=1.0)
    ap.add_argument("--seed", type=int, default=20020701)
    args = ap.parse_args()
    if args.source == args.target:
        sys.exit("gen_address_bench: the copy must be another file than the source")

    n_rg = 85
    n_ds = max(n_rg, int(2500 * args.scale))
    n_ct = max(n_ds, int(20000 * args.scale))
    n_cn = max(n_ct, int(150000 * args.scale))
    n_st = max(n_cn, int(1500000 * args.scale))
    rng = random.Random(args.seed)

    shutil.copyfile(args.source, args.target)
    db = sqlite3.connect(args.target)
    db.execute("PRAGMA journal_mode = OFF")
    db.execute("PRAGMA synchronous = OFF")
    street_types = [r[0] for r in db.execute("SELECT IDA FROM tabbr ORDER BY IDA")]
    if not street_types:
        sys.exit("gen_address_bench: the source has no street types (tabbr)")
    common_types = street_types[:8]

    indexes = [r for r in db.execute(
        "SELECT name, sql FROM sqlite_master WHERE type = 'index' AND sql IS NOT NULL AND tbl_name IN %s"
        % str(LEVELS))]
    with db:
        for name, _ in indexes:
            db.execute('DROP INDEX "%s"' % name)
        for t in LEVELS:
            key = {"rg": "IDR", "ds": "IDD", "ct": "IDC", "cn": "IDN", "st": "IDS"}[t]
            db.execute("DELETE FROM %s WHERE %s <> 0" % (t, key))

        regions = []
        for i in range(n_rg):
            code = i + 1
            regions.append((code, word(rng, 3, 4) + "ская обл", None, code))
        db.executemany("INSERT INTO rg (IDR, NAME, IDX, code1) VALUES (?, ?, ?, ?)", regions)

        def fill(table, cols, parents, total, make):
            rows = []
            next_id = 1
            for parent, count in zip(parents, spread(rng, total, len(parents))):
                for k in range(count):
                    rows.append(make(next_id, parent, k))
                    next_id += 1
            db.executemany("INSERT INTO %s (%s) VALUES (%s)" % (table, ", ".join(cols), ", ".join("?" * len(cols))),
                           rows)
            return rows

        region_of = {}

        def make_ds(i, parent, k):
            region_of[i] = parent
            name = "" if k == 0 else word(rng) + rng.choice(DISTRICT_ENDINGS)
            return (i, parent, name, None)
        ds = fill("ds", ("IDD", "IDR", "NAME", "IDX"), [r[0] for r in regions], n_ds, make_ds)

        def make_ct(i, parent, k):
            name = "" if k == 0 else word(rng) + " " + rng.choice(CITY_KINDS)
            return (i, parent, name, index_for(rng, region_of[parent]))
        ct = fill("ct", ("IDC", "IDD", "NAME", "IDX"), [r[0] for r in ds], n_ct, make_ct)

        def make_cn(i, parent, k):
            name = "" if k == 0 else word(rng) + " " + rng.choice(SETTLEMENT_KINDS)
            return (i, parent, name, None)
        cn = fill("cn", ("IDN", "IDC", "NAME", "IDX"), [r[0] for r in ct], n_cn, make_cn)

        def make_st(i, parent, k):
            ida = rng.choice(common_types) if rng.random() < 0.9 else rng.choice(street_types)
            return (i, parent, word(rng, 2, 5), index_for(rng, 77) if rng.random() < 0.3 else None, ida)
        st = fill("st", ("IDS", "IDN", "NAME", "IDX", "IDA"), [r[0] for r in cn], n_st, make_st)

        # Settlements of a large city with 5,000, 1,000 and 100 streets.
        big_city = ct[1][0]
        next_street = len(st) + 1
        for n, streets in enumerate(LONG_STREET_LISTS):
            big_settlement = len(cn) + 1 + n
            db.execute("INSERT INTO cn (IDN, IDC, NAME, IDX) VALUES (?, ?, ?, ?)",
                       (big_settlement, big_city, "", None))
            db.executemany("INSERT INTO st (IDS, IDN, NAME, IDX, IDA) VALUES (?, ?, ?, ?, ?)",
                           [make_st(next_street + k, big_settlement, k) for k in range(streets)])
            next_street += streets

        # The folded names and the sort keys, as the database builder gives them.
        db.create_function("fold_name", 1, lambda s: None if s is None else s.upper(), deterministic=True)
        db.create_function("sort_key", 1, lambda s: None if s is None else sort_key(s), deterministic=True)
        for t in LEVELS:
            columns = [r[1] for r in db.execute("PRAGMA table_info(%s)" % t)]
            if "NAME_UP" in columns:
                db.execute("UPDATE %s SET NAME_UP = fold_name(NAME)" % t)
            if "NAME_KEY" in columns:
                db.execute("UPDATE %s SET NAME_KEY = sort_key(NAME)" % t)

        for _, sql in indexes:
            db.execute(sql)
    db.commit()
    counts = {t: db.execute("SELECT count(*) FROM %s" % t).fetchone()[0] for t in LEVELS}
    db.close()
    print("gen_address_bench: %s: %s" % (args.target, ", ".join("%s %d" % kv for kv in counts.items())))


if __name__ == "__main__":
    main()
