"""The markup of the sample chart site's second chart set, the layout "table-per-transponder",
shared by make-pages and gen-chart-page. The satellites, names and audio languages are those of
chart_markup.py; the site's words come in English, German and French.

A chart of this layout opens with a satellite summary (a table of 13 cells a row, no frequency
in it) and a notes table of one cell. Then every transponder is a one-row table of 13 cells
(position, satellite, frequency, polarisation, number, beam, standard, modulation, "SR FEC",
bitrate, NID, TID, a link), the first such table being a header row of <th> in English whatever
the site's language. The channels of a transponder follow in a table of their own, one row of
14 cells each: an empty cell whose class tells the kind ("v" TV, "r" radio, "d" data, "feed",
sometimes in a class list), an icon, name, country, category, packages, encryption (one line per
system, or the site's free-to-air word), SID, video PID, audio ("PID code" a line), PMT, PCR,
TXT and a date. Only some channel tables start with a header row in the site's language, never
the first. Around and inside the tables sits the markup real chart pages carry: script and style
blocks, comments, links with titles, font and span tags, images, <br>, class lists and character
references (&nbsp;, &amp;, &#39;, &eacute; ...).
"""
import html

from chart_markup import CODINGS, SATELLITES, audio_languages, channel_name, provider_sequence

LANGUAGES = ("en", "de", "fr")

# The words of each site language; texts already written as markup, with its references.
WORDS = {
    "en": {
        "free": "Clear",
        "headers": ["", "", "Name", "Country", "Category", "Packages", "Encryption", "SID", "VPID",
                    "Audio", "PMT", "PCR", "TXT", "Updated"],
        "summary": ["Satellite", "Position", "Launched", "Operator", "Builder", "Platform", "Mass",
                    "Status", "Beams", "Orbit", "Inclination", "Life", "Notes"],
        "countries": ["Russia", "Ukraine", "Belarus", "Kazakhstan", "Germany", "France", "Italy",
                      "Poland", "Turkey", "International"],
        "categories": ["General", "News", "Movies", "Sport", "Kids", "Music", "Documentary",
                       "Shopping", "Religion", "Children&#39;s"],
        "title": "{name}: channels and transponders",
        "notes": "Frequencies in MHz, symbol rates in kS/s. Data &amp; feeds are shown as they are "
                 "received; no guarantee. Last check: 1&nbsp;March&nbsp;2026.",
        "status": "active",
        "updated": "{d:02d}/{m:02d}/2025",
        "home": "Home",
    },
    "de": {
        "free": "Frei",
        "headers": ["", "", "Name", "Land", "Kategorie", "Pakete", "Verschl&uuml;sselung", "SID",
                    "VPID", "Ton", "PMT", "PCR", "TXT", "Aktualisiert"],
        "summary": ["Satellit", "Position", "Start", "Betreiber", "Hersteller", "Plattform", "Masse",
                    "Status", "Ausleuchtzonen", "Orbit", "Neigung", "Lebensdauer", "Hinweise"],
        "countries": ["Russland", "Ukraine", "Wei&szlig;russland", "Kasachstan", "Deutschland",
                      "Frankreich", "Italien", "Polen", "T&uuml;rkei", "International"],
        "categories": ["Allgemein", "Nachrichten", "Filme", "Sport", "Kinder", "Musik",
                       "Dokumentation", "Einkauf", "Religion", "Kom&ouml;die"],
        "title": "{name}: Kan&auml;le und Transponder",
        "notes": "Frequenzen in MHz, Symbolraten in kS/s. Daten &amp; Zuspielungen wie empfangen, "
                 "ohne Gew&auml;hr. Letzte Pr&uuml;fung: 1.&nbsp;M&auml;rz&nbsp;2026.",
        "status": "aktiv",
        "updated": "{d:02d}.{m:02d}.2025",
        "home": "Startseite",
    },
    "fr": {
        "free": "Clair",
        "headers": ["", "", "Nom", "Pays", "Cat&eacute;gorie", "Bouquets", "Cryptage", "SID", "VPID",
                    "Audio", "PMT", "PCR", "TXT", "Mis &agrave; jour"],
        "summary": ["Satellite", "Position", "Lancement", "Op&eacute;rateur", "Constructeur",
                    "Plateforme", "Masse", "&Eacute;tat", "Faisceaux", "Orbite", "Inclinaison",
                    "Dur&eacute;e de vie", "Remarques"],
        "countries": ["Russie", "Ukraine", "Bi&eacute;lorussie", "Kazakhstan", "Allemagne", "France",
                      "Italie", "Pologne", "Turquie", "International"],
        "categories": ["G&eacute;n&eacute;raliste", "Informations", "Cin&eacute;ma", "Sport",
                       "Jeunesse", "Musique", "Documentaire", "T&eacute;l&eacute;achat", "Religion",
                       "Com&eacute;die"],
        "title": "{name} : cha&icirc;nes et transpondeurs",
        "notes": "Fr&eacute;quences en MHz, d&eacute;bits de symboles en kS/s. Donn&eacute;es &amp; "
                 "flux tels que re&ccedil;us, sans garantie. Dernier contr&ocirc;le&nbsp;: "
                 "1er&nbsp;mars&nbsp;2026.",
        "status": "actif",
        "updated": "{d:02d}/{m:02d}/2025",
        "home": "Accueil",
    },
}

# The transponder header, in English on every page; the last cell is the link's.
TRANSPONDER_HEADERS = ["Pos", "Satellite", "Frequency", "Pol", "Transponder", "Beam", "Standard",
                       "Modulation", "SR/FEC", "Bitrate", "NID", "TID", ""]

# Latin names with the characters that come as references: apostrophes, accents, ampersands.
ACCENTED_NAMES = ["T\u00e9l\u00e9 Monde", "Children's Hour", "Caf\u00e9 & Cuisine", "M\u00fcnchen TV",
                  "Canal Cin\u00e9ma", "S\u00e3o Paulo Music", "Rock'n'Roll Radio", "\u00c9cole TV"]
REFERENCE_NAMES = {"\u00e9": "&eacute;", "\u00e8": "&egrave;", "\u00fc": "&uuml;", "\u00e3": "&atilde;",
                   "\u00c9": "&Eacute;", "'": "&#39;"}
BEAMS = ["Europe", "Wide", "Russia", "Siberia", "Middle East", "Africa", "Asia", "Steerable"]
FECS = ["2/3", "3/4", "5/6", "7/8", "8/9", "3/5", "9/10"]
EXTRA_PACKAGES = ["Kino &amp; Sport", "Bonus", "Sat &amp; Kabel"]

STYLE = """<style type="text/css">
body{font:12px Verdana,Arial,sans-serif;margin:6px;background:#fff}
table{border-collapse:collapse;width:100%}td,th{border:1px solid #c8c8c8;padding:1px 3px}
table.tp td{background:#e8f0ff;font-weight:bold}td.v{background:#d8ffd8}td.r{background:#ffe8c0}
td.d{background:#eee}td.feed{background:#ffd0d0}tr:hover td{background:#ffffe0}
</style>"""

SCRIPT = """<script type="text/javascript">
// The table rows light up under the pointer; "<td>" in a string is no cell.
var marked = null;
function mark(row) { if (marked && marked != row) marked.className = ''; marked = row; }
function note(text) { return '<b>' + text + '</b>' + (text.length < 3 ? '&nbsp;' : ''); }
function cell(text) { return '<td class="x">' + note(text) + '</td>'; }
</script>"""


def markup(text):
    """text as markup: the characters that must be escaped, and a few more as references."""
    escaped = html.escape(text, quote=False)
    return "".join(REFERENCE_NAMES.get(c, c) for c in escaped)


def transponder_table(rng, satellite_name, shown_position, number):
    # Some frequencies carry decimals, as those of the wider transponders do.
    frequency = str(rng.randint(10700, 12750))
    if rng.random() < 0.1:
        frequency += rng.choice([".5", ".25", ".75"])
    standard = rng.choice(["DVB-S", "DVB-S2", "DVB-S2"])
    modulation = "QPSK" if standard == "DVB-S" else rng.choice(["QPSK", "8PSK", "8PSK", "16APSK"])
    bitrate = f"{rng.randint(300, 750) / 10:.1f} Mbps" if rng.random() < 0.9 else ""
    cells = [shown_position, markup(satellite_name), frequency, rng.choice("HHVVLR"), str(number),
             rng.choice(BEAMS), standard, modulation,
             f"{rng.choice([22000, 27500, 27500, 30000, 45000])} {rng.choice(FECS)}", bitrate,
             str(rng.randint(1, 999)), str(rng.randint(1, 65000)),
             f"<a href=\"/tp/{number}\" title=\"Transponder {number}\"><img src=\"/img/tp.gif\" alt=\"\" width=\"16\" height=\"16\"></a>"]
    return (f"<!-- transponder {number} -->\n<table class=\"tp\" cellspacing=\"0\"><tr>" +
            "".join(f"<td>{c}</td>" for c in cells) + "</tr></table>\n")


def kind_of_row(rng):
    kind = rng.choices(["v", "r", "d", "feed"], [70, 15, 7, 8])[0]
    # A few cells carry a class list: the kind and a mark of their own.
    if rng.random() < 0.08:
        return kind, f"{kind} {rng.choice(['new', 'x', 'hd'])}"
    return kind, kind


def name_cell(rng, sid, russian_speaking):
    if rng.random() < 0.08:
        name = markup(rng.choice(ACCENTED_NAMES))
    else:
        name = markup(channel_name(rng, russian_speaking))
    shape = rng.random()
    if shape < 0.1:
        inner = f"<font color=\"#0000a0\">{name}</font>"
    elif shape < 0.2:
        inner = f"<span class=\"name hd\">{name}</span>"
    else:
        inner = name
    if rng.random() < 0.85:
        title = name.replace('"', "&quot;")
        return f"<a href=\"/channel/{sid}\" title=\"{title}\">{inner}</a>"
    return inner


def encryption_cell(rng, words, kind):
    if rng.random() < (0.5 if kind != "feed" else 0.2):
        return words["free"]
    systems = [rng.choice(CODINGS)]
    if rng.random() < 0.3:
        systems.append(rng.choice([c for c in CODINGS if c != systems[0]]))
    return "<br>".join(systems)


def audio_cell(rng, kind, russian_share, first_pid):
    if kind == "d":
        return "", False
    languages = audio_languages(rng, russian_share)
    if rng.random() < 0.04:
        languages.append("nar")  # the narrated description of a language
    lines = [f"{first_pid + i} <a href=\"/lang/{code.lower()}\">{code}</a>" for i, code in enumerate(languages)]
    return "<br>".join(lines), any(code in ("rus", "ukr", "bel") for code in languages)


def video_cell(rng, kind, sid):
    if kind in ("r", "d"):
        return ""
    if rng.random() < 0.08:
        return f"{rng.randint(200, 8191)} {rng.choice(['H.265', 'H.264'])}"
    return str(rng.randint(32, 8191) if rng.random() < 0.5 else 100 + sid % 8000)


def video_class(kind, sid):
    # The site tells the video's kind by the class of its PID's cell only.
    if kind in ("r", "d"):
        return "pid"
    return "pid mpeg4" if sid % 3 else "pid mpeg2"


def packages_cell(rng, provider):
    packages = [] if provider == "Free" else [markup(provider)]
    if rng.random() < 0.15:
        packages.append(rng.choice(EXTRA_PACKAGES))
    if packages and rng.random() < 0.1:
        packages = []  # a free channel on a package's transponder
    return "<br>".join(packages)


def channel_row(rng, words, sid, provider, russian_share):
    kind, classes = kind_of_row(rng)
    audio_pid = rng.randint(256, 8000)
    audio, russian_speaking = audio_cell(rng, kind, russian_share, audio_pid)
    icon = {"v": "tv", "r": "radio", "d": "data", "feed": "feed"}[kind]
    cells = [f"<td class=\"{classes}\"></td>",
             f"<td><img src=\"/img/{icon}.gif\" alt=\"{icon}\" width=\"16\" height=\"16\"></td>",
             f"<td>{name_cell(rng, sid, russian_speaking)}</td>",
             f"<td>{rng.choice(words['countries'])}</td>",
             f"<td>{rng.choice(words['categories'])}</td>",
             f"<td>{packages_cell(rng, provider)}</td>",
             f"<td>{encryption_cell(rng, words, kind)}</td>",
             f"<td>{sid}</td>",
             f"<td class=\"{video_class(kind, sid)}\">{video_cell(rng, kind, sid)}</td>",
             f"<td>{audio}</td>",
             f"<td>{rng.randint(32, 8191)}</td>",
             f"<td>{rng.randint(32, 8191)}</td>",
             "<td>&nbsp;</td>" if rng.random() < 0.7 else f"<td>{rng.randint(32, 8191)}</td>",
             f"<td><span class=\"date\">{words['updated'].format(d=rng.randint(1, 28), m=rng.randint(1, 12))}</span></td>"]
    return "<tr onmouseover=\"mark(this)\">" + "".join(cells) + "</tr>\n"


def channel_table(rng, words, first_sid, count, provider, russian_share, with_header):
    out = ["<table class=\"ch\" cellspacing=\"0\">\n"]
    if with_header:
        out.append("<tr>" + "".join(f"<th>{h}</th>" for h in words["headers"]) + "</tr>\n")
    for sid in range(first_sid, first_sid + count):
        out.append(channel_row(rng, words, sid, provider, russian_share))
    out.append("</table>\n")
    return "".join(out)


def summary_table(words, name, shown_position, transponders):
    # Thirteen cells a row like a transponder, but nothing in it reads as a frequency.
    values = [markup(name), shown_position, "2009-11-24", "Sample Sat Operator", "Sample Space Works",
              "Bus-4000", "5.2&nbsp;t", words["status"], "Europe, Russia", "GEO", "0.05&deg;", "15 y",
              f"{transponders} tp"]
    return ("<table class=\"summary\">\n<tr>" + "".join(f"<th>{h}</th>" for h in words["summary"]) +
            "</tr>\n<tr>" + "".join(f"<td>{v}</td>" for v in values) + "</tr>\n</table>\n")


def chart_page(rng, satellite, language, transponders, channels_of):
    """The chart of one satellite of SATELLITES in this layout and site language ("en", "de" or
    "fr"), drawn from rng, with the given number of transponders; channels_of(rng, number) gives
    the channel count of transponder number."""
    position, name, shown, _, _, russian_share, providers = satellite
    words = WORDS[language]
    title = words["title"].format(name=markup(name))
    out = [f"<!DOCTYPE html>\n<html lang=\"{language}\"><head><meta charset=\"utf-8\"><title>{title}</title>\n",
           STYLE, "\n", SCRIPT, "\n</head>\n<body>\n<!-- navigation -->\n",
           f"<div class=\"top\"><a href=\"/table-per-transponder/\" title=\"{words['home']}\">{words['home']}</a>"
           f" &middot; <span class=\"lang\">EN | DE | FR</span></div>\n",
           # A side menu with a search form, as the real site has one: blocks, a form left with its
           # paragraph open, selects, an input and an element of no name HTML knows.
           "<nav class=\"side\"><br>\n<form method=\"get\" action=\"find.php\"><p><p><span>"
           "<input type=\"text\" name=\"q\" maxlength=\"40\"> <select name=\"lang\" size=\"1\">"
           "<option value=\"all\">*</option><option value=\"en\" selected>en<option value=\"de\">de</select>"
           "</span>\n</form></nav>\n<ins class=\"ad\"\n     data-slot=\"1\"></ins>\n",
           f"<h1>{title}</h1>\n<p><p><p>\n", summary_table(words, name, shown, transponders),
           f"<table class=\"notes\"><tr><td><font size=\"1\">{words['notes']}</font></td></tr></table>\n",
           "<table class=\"tp\"><tr>" + "".join(f"<th>{h}</th>" for h in TRANSPONDER_HEADERS) + "</tr></table>\n"]
    sid = 1
    # The provider of a transponder is the package of its channels.
    for number, provider in enumerate(provider_sequence(rng, providers, transponders), start=1):
        out.append(transponder_table(rng, name, shown, number))
        count = channels_of(rng, number)
        with_header = number > 1 and rng.random() < 0.3
        out.append(channel_table(rng, words, sid, count, provider, russian_share, with_header))
        sid += count
        if number % 25 == 0:
            out.append(f"<table class=\"notes\"><tr><td>{words['notes']}</td></tr></table>\n")
    out.append("<!-- footer -->\n<p>&copy; Sample chart site &amp; friends. Made-up data.</p>\n"
               "<script type=\"text/javascript\"><!--\nif (marked == null && 1 < 2) { marked = undefined; }\n//--></script>\n"
               "<center><h7>Made-up data, &eacute;crit by nobody.</h7>\n<hr>\n"
               "<table class=\"menu\"><col span=2>\n <tr>\n  <td>0 visitors</td>\n  <td><map name=\"m\">"
               "<area href=\"/\"></map></td>\n </tr>\n</table>\n</body></html>\n")
    return "".join(out)


def site_language(satellite):
    # The site's pages come in its three languages, one for each satellite in turn.
    return LANGUAGES[SATELLITES.index(satellite) % len(LANGUAGES)]

