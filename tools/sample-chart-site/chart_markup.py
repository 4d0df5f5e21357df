"""The markup and the languages of the sample chart site's charts, shared by make-pages (the
site's pages) and gen-chart-page (pages of any size for the benchmarks).

A chart has the layout Veltro reads: navigation tables first, then the chart table, in which a
row of five cells opens a transponder (its second cell holds the transponder's lines: frequency,
polarisation, number, system, modulation, symbol rate, FEC, beam, the provider on the ninth, NID
and TID) and a row of twelve cells is a channel of it (SID in cell 1, name in 2, kind in 3,
encryption in 4, video PID in 7, video in 8, audio languages one per line in 9, audio PID in 10).
"""
import html
import random

# (position, satellite name, position as the chart shows it, transponders, channels per
# transponder, share of Russian-speaking channels, providers of the transponders)
RUSSIAN_PROVIDERS = ["NTV+", "Tricolor TV", "Orion Express", "Telekarta", "Kontinent TV", "RTRS", "Free"]
EUROPEAN_PROVIDERS = ["Eutelsat", "Globecast", "Digiturk", "Polsat", "Free", "Arqiva", "Free"]
SATELLITES = [
    (356, "Amos 4.0°W", "4.0°W", 5, (3, 7), 0.45, ["Free", "Kontinent TV", "Spacecom", "NTV+"]),
    (359, "Thor 6 0.8°W", "0.8°W", 6, (3, 8), 0.35, ["Canal Digital", "Free", "Viasat", "Tricolor TV"]),
    (5, "Astra 4A 4.8°E", "4.8°E", 6, (3, 8), 0.6, ["Viasat", "Free", "NTV+", "Tricolor TV"]),
    (9, "Eurobird 9A 9.0E", "9.0°E", 5, (3, 7), 0.5, ["Kabel Deutschland", "Free", "NTV+"]),
    (13, "Hot Bird 13.0°E", "13.0°E", 8, (4, 9), 0.35, EUROPEAN_PROVIDERS + ["NTV+", "Tricolor TV"]),
    (31, "Astra 1G 31.5°E", "31.5°E", 5, (3, 7), 0.4, ["Free", "Tricolor TV", "Globecast"]),
    (36, "Eutelsat W4W7 36°E", "36.0°E", 130, (22, 34), 0.95, RUSSIAN_PROVIDERS + ["NTV+", "Tricolor TV"]),
    (39, "Hellas Sat 2 39°E", "39.0°E", 5, (3, 8), 0.4, ["OTE TV", "Free", "NTV+"]),
    (40, "Express AM1 40.0E", "40.0°E", 6, (3, 7), 0.8, RUSSIAN_PROVIDERS),
    (49, "Yamal 202 49.0°E", "49.0°E", 6, (3, 8), 0.85, RUSSIAN_PROVIDERS),
    (53, "Express AM22 53°E", "53.0°E", 6, (3, 7), 0.7, RUSSIAN_PROVIDERS),
    (56, "Bonum1 56°E", "56.0°E", 7, (3, 8), 0.9, ["NTV+", "Tricolor TV", "Free"]),
    (60, "Intelsat 904 60°E", "60.0°E", 5, (3, 7), 0.4, ["Free", "Globecast", "Tricolor TV"]),
    (75, "ABS 1 75.0°E", "75.0°E", 6, (3, 8), 0.75, ["MTS TV", "Free", "NTV+", "Tricolor TV"]),
    (80, "Exspress DM1 80°E", "80.0°E", 6, (3, 7), 0.8, RUSSIAN_PROVIDERS),
    (85, "Intelsat 15 85.2°E", "85.2°E", 6, (3, 8), 0.8, ["Telekarta", "Free", "NTV+", "Tricolor TV"]),
    (90, "Yamal 201 90°E", "90.0°E", 5, (3, 7), 0.85, RUSSIAN_PROVIDERS),
    (96, "Exspress AM33 96.5°E", "96.5°E", 5, (3, 7), 0.8, ["Orion Express", "RTRS", "Tricolor TV", "NTV+"]),
]

CYRILLIC_NAMES = ["Первый Северный", "Волна", "Кино Плюс", "Наш Спорт", "Детский Мир", "Усадьба",
                  "Звёзды Эфира", "Ёлки-Палки ТВ", "Точка Зрения", "Мир Сериала", "Охота и Рыбалка",
                  "Музыкальный «Лад»", "Новости 24", "Сибирь", "Дальний Восток", "Кухня и Дача",
                  "Український Світ", "Їжак ТВ", "Єдиний", "Беларусь Сёння", "Ўсход", "Радио Маяк-Север",
                  "Радио Ретро", "Путешествия", "История и Люди", "Драйв", "Домашний Уют", "Хит FM"]
LATIN_NAMES = ["Nova Music", "Sport Arena", "Euro News Line", "Kino & Serial", "Planet Docs",
               "Kids Zone", "Fashion One", "Auto Motor", "Travel Way", "Jazz Corner", "World Business",
               "Science Lab", "Comedy Box", "Retro Hits", "Fight Club TV", "Shop 24", "Cinema \"Noir\""]
SUFFIXES = ["", "", "", " HD", " +2", " +4", " International", " Europe", " Asia"]

RUSSIAN_AUDIO = (["rus", "ukr", "bel"], [80, 12, 8])
OTHER_AUDIO = ["eng", "deu", "fra", "ita", "pol", "tur", "ara", "ell", "ron", "srp"]
# Upper and mixed case: the language filter must not take these for Russian and Ukrainian.
LOOKALIKES = ["Rus", "RUS", "UKR", "Ukr", "Eng", "BEL"]

FTA_SHARE = 0.45
CODINGS = ["Conax", "Irdeto 2", "Viaccess 3.0", "DRE-Crypt", "Nagravision 3", "BISS"]
VIDEO = ["MPEG-2", "MPEG-2", "H.264", "MPEG-4 HD", "HEVC", "HEVC UHD"]
COUNTRIES = ["Россия", "Украина", "Беларусь", "Казахстан", "Germany", "Italy", "Poland", "Turkey", "International"]
BEAMS = ["Europe", "Wide", "Russia", "Siberia", "Middle East", "Africa", "Asia"]
FECS = ["2/3", "3/4", "5/6", "7/8", "8/9"]


def channel_name(rng, russian_speaking):
    # Channels that speak Russian, Ukrainian or Belarusian mostly carry Cyrillic names.
    names = CYRILLIC_NAMES if rng.random() < (0.75 if russian_speaking else 0.15) else LATIN_NAMES
    return rng.choice(names) + rng.choice(SUFFIXES)


def audio_languages(rng, russian_share):
    count = rng.choice([1, 1, 1, 2, 2, 3])
    languages = []
    if rng.random() < russian_share:
        languages.append(rng.choices(*RUSSIAN_AUDIO)[0])
    while len(languages) < count:
        pool = LOOKALIKES if rng.random() < 0.12 else OTHER_AUDIO
        language = rng.choice(pool)
        if language not in languages:
            languages.append(language)
    rng.shuffle(languages)
    return languages


def coding(rng):
    if rng.random() < FTA_SHARE:
        return "FTA"
    first = rng.choice(CODINGS)
    if rng.random() < 0.3:
        second = rng.choice([c for c in CODINGS if c != first])
        return first + "<br>" + second
    return first


def transport_stream_id(shown_position, number):
    # Drawn apart from the chart's own draws, which the sample pages' contents follow.
    return random.Random(f"tid {shown_position} {number}").randint(1, 65000)


def transponder_row(rng, shown_position, number, provider):
    frequency = rng.randint(10700, 12750)
    polarisation = rng.choice("HV")
    symbol_rate = rng.choice([22000, 27500, 27500, 30000])
    system = rng.choice(["DVB-S", "DVB-S2"])
    modulation = rng.choice(["QPSK", "8PSK"])
    if system == "DVB-S":
        modulation = "QPSK"  # DVB-S knows no 8PSK
    lines = [f"Tp {frequency}", polarisation, f"tp {number}", system, modulation, f"SR {symbol_rate}",
             f"FEC {rng.choice(FECS)}", rng.choice(BEAMS), provider, f"NID {rng.randint(1, 999)}",
             f"TID {transport_stream_id(shown_position, number)}"]
    return (f"<tr class=tp><td>{shown_position}</td><td>{'<br>'.join(lines)}</td>"
            f"<td>{frequency}&nbsp;{polarisation}</td><td>SR {symbol_rate}</td>"
            f"<td><a href=\"#tp{number}\">#</a></td></tr>\n")


def channel_row(rng, sid, russian_share):
    languages = audio_languages(rng, russian_share)
    russian_speaking = any(language in RUSSIAN_AUDIO[0] for language in languages)
    name = html.escape(channel_name(rng, russian_speaking), quote=False)
    kind = "R" if rng.random() < 0.1 else rng.choice(["TV", "TV", "TV", "TV", "D"])
    video = "-" if kind == "R" else rng.choice(VIDEO)
    if kind != "R" and rng.random() < 0.05:
        video += "<br>16:9"
    audio = "<br>".join(languages)
    new = "<b>new</b>" if rng.random() < 0.05 else ""
    cells = [new, str(sid), f"<a href=\"/ch/{sid}\">{name}</a>", kind, coding(rng),
             rng.choice(COUNTRIES), str(rng.randint(1, 40)), str(rng.randint(33, 8191)), video, audio,
             str(rng.randint(33, 8191)), f"{rng.randint(1, 28):02d}.{rng.randint(1, 12):02d}.2025"]
    return "<tr>" + "".join(f"<td>{c}</td>" for c in cells) + "</tr>\n"


def navigation(current):
    # Three satellites to a row: rows of three cells are passed over by the chart reader.
    cells = [f"<td><a href=\"/charts?position={p}\">{'<b>' + n + '</b>' if p == current else n}</a></td>"
             for p, n, *_ in SATELLITES]
    rows = ["<tr>" + "".join(cells[i:i + 3]) + "</tr>" for i in range(0, len(cells), 3)]
    return "<table class=sats>\n" + "\n".join(rows) + "\n</table>\n"


HEAD = """<!DOCTYPE html>
<html lang="ru"><head><meta charset="utf-8"><title>{title}</title>
<style>
body{{font:12px Arial,sans-serif;margin:8px;background:#f4f8fb}}
table{{border-collapse:collapse}} td,th{{border:1px solid #b8c8d8;padding:2px 4px;vertical-align:top}}
.sats td{{border:none}} tr.tp td{{background:#dce9f5;font-weight:bold}} th{{background:#2c5d8a;color:#fff}}
</style></head>
<body>
<table class=top><tr><td><a href="/">Карты спутников</a></td><td>{title}</td><td>Обновлено 01.03.2026</td></tr></table>
"""

HEADINGS = ["", "SID", "Channel", "Type", "Encryption", "Country", "Pkg", "VPID", "Video", "Audio", "APID", "Updated"]


def provider_sequence(rng, providers, transponders):
    """The providers of a chart's transponders, in order, drawn from the satellite's list. Every
    page has the two providers that Veltro's provider filter looks for, where it has them."""
    sequence = [rng.choice(providers) for _ in range(transponders)]
    for needed, at in (("NTV+", 0), ("Tricolor TV", transponders // 2)):
        if needed in providers:
            sequence[at] = needed
    return sequence


def chart_page(rng, satellite, transponders, channels_of):
    """The chart of one satellite of SATELLITES, drawn from rng, with the given number of
    transponders; channels_of(rng, number) gives the channel count of transponder number."""
    position, name, shown, _, _, russian_share, providers = satellite
    out = [HEAD.format(title=f"{name} — карта каналов"), navigation(position)]
    out.append("<table class=layout><tr><td><p>Легенда: FTA — открытый канал, R — радио.</p></td><td>\n")
    out.append("<table class=chart>\n<tr>" + "".join(f"<th>{h}</th>" for h in HEADINGS) + "</tr>\n")
    sid = 1
    for number, provider in enumerate(provider_sequence(rng, providers, transponders), start=1):
        out.append(transponder_row(rng, shown, number, provider))
        for _ in range(channels_of(rng, number)):
            out.append(channel_row(rng, sid, russian_share))
            sid += 1
        out.append("<tr><td colspan=12>&nbsp;</td></tr>\n")
    out.append("</table>\n</td></tr></table>\n")
    out.append("<p>© Sample chart site. Данные условные.</p>\n</body></html>\n")
    return "".join(out)
