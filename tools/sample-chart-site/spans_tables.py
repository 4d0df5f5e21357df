"""The markup of the sample chart site's third chart set, the layout "transponder-spans", shared by
make-pages and gen-chart-page. The satellites and the audio languages are those of chart_markup.py;
the names are Latin, many of them accented, since the pages are ISO-8859-1.

A chart of this layout is a series of tables of ten grid columns, one per beam block, each opening
with a title row of one cell spanning all ten and a header row. A transponder's colour cell and its
frequency cell ("11766&nbsp;H", the number, the beam) span all of its channel rows (rowspan); its
first row is the transponder's own line (the package it carries in italics, or none; its system,
symbol rate and FEC with the modulation, ONID and TID), or, on some transponders, its first channel,
and the logo column opens anew in the next row, spanning the rest. A channel row: name (TV in bold with a link to /tv/, radio with a link to
/radio/), a free-to-air picture, system and encryption, the symbol rate and PIDs across two columns
(colspan) or in two cells, the audio PIDs with their codes written "Eng", "Rus" (padded with
&nbsp;), the source and date. Now and then a banner row of one cell spans the table (colspan=720).
The page declares its code in a <meta>.
"""
import html
import random

from chart_markup import CODINGS, SATELLITES, audio_languages, provider_sequence  # noqa: F401

NAMES = ["Télé Énergie", "Canal Algérie", "Früh TV", "Señal Uno", "Ísland Sjónvarp", "Città Musica",
         "Øst Kanal", "Straße TV", "Ciné Classique", "Mañana Deportes", "Göteborg Nytt", "Ràdio Pàtria",
         "Pervyi Severnyi", "Volna", "Kino Plyus", "Nash Sport", "Detskiy Mir", "Zvyozdy Efira",
         "Ukrainskyi Svit", "Belarus Sonnya", "Nova Music", "Sport Arena", "Planet Docs", "Kids Zone"]
SUFFIXES = ["", "", " HD", " +2", " Europe", " International"]
BEAMS = ["Europe", "Wide", "Russia", "Middle East", "Africa"]


def capitalised(code):
    return code[:1].upper() + code[1:].lower()


def audio_cell(rng, languages):
    lines = []
    for language in languages:
        pid = rng.randint(33, 8191)
        lines.append(f"&nbsp;{pid}&nbsp;{capitalised(language)}")
    return "<font face=\"Verdana\" size=1>" + "<br>".join(lines) + "<br></font>"


def channel_cells(rng, sid, russian_share):
    """The cells of a channel from the name on (grid columns 3 to 9)."""
    languages = audio_languages(rng, russian_share)
    name = html.escape(rng.choice(NAMES) + rng.choice(SUFFIXES), quote=False)
    radio = rng.random() < 0.12
    slug = f"{sid}"
    if radio:
        cell = f"<font face=\"Arial\"><font size=1><a href=\"/radio/{slug}.html\">{name}</a></td>"
    else:
        cell = f"<font face=\"Arial\"><font size=2><b><a href=\"/tv/{slug}.html\">{name}</a></b></td>"
    free = rng.random() < 0.45
    picture = "<img src=\"/f.gif\" alt=\"Free\" height=15 width=15>" if free else "<br>"
    system = "MPEG-4/HD" if rng.random() < 0.5 else "MPEG-2/SD"
    coding = "" if free else "<br>" + rng.choice(CODINGS)
    pids = (f"<font color=\"darkgreen\">&nbsp;&nbsp;{sid}</font> - &nbsp;{rng.randint(33, 8191)}")
    if rng.random() < 0.5:
        rate = f"<td bgcolor=\"#ffffbb\" colspan=2><font face=\"Verdana\" size=1>{pids}</td>"
    else:
        rate = (f"<td bgcolor=\"#ffffbb\"><font face=\"Verdana\" size=1>&nbsp;{sid}</td>"
                f"<td bgcolor=\"#ffffbb\"><font face=\"Verdana\" size=1>&nbsp;{rng.randint(33, 8191)}</td>")
    return (f"<td bgcolor=\"#ffffbb\">{cell}\n"
            f"<td bgcolor=\"#ffffbb\">{picture}</td>\n"
            f"<td bgcolor=\"#ffffbb\"><font face=\"Verdana\"><font size=1>{system}{coding}</font></td>\n"
            f"{rate}\n"
            f"<td bgcolor=\"#ffffbb\">{audio_cell(rng, languages)}</td>\n"
            f"<td><font face=\"Verdana\" size=1>Sample<br>2603{rng.randint(10, 28)}</font></td>\n")


PACKAGES = ["Sample Pay TV", "Kino Plus Package", "Sat Bouquet"]


def mux_cells(number, sid):
    """The transponder's own line, above its channels: the package carried, if any, in italics,
    the system, the symbol rate and FEC with the modulation, the ONID and TID. Drawn apart from the
    chart's own draws, which the sample pages' contents follow."""
    rng = random.Random(f"mux {number} {sid}")
    s2 = rng.random() < 0.6
    system = "DVB-S2" if s2 else "DVB-S"
    modulation = rng.choice(["8PSK", "8PSK", "QPSK", "16APSK"]) if s2 else "QPSK"
    rate = f"{rng.choice([22000, 27500, 27500, 30000])}-{rng.choice(['2/3', '3/4', '5/6', '7/8'])}"
    if rng.random() < 0.5:
        package = rng.choice(PACKAGES)
        name = (f"<font face=\"Arial\"><font size=2><b><i><a href=\"/packages/{package.split()[0]}.html\">"
                f"{package}</a></i></b></td>")
    else:
        name = "<font face=\"Arial\"><font size=2><b><i><br></i></b></td>"
    return (f"<td bgcolor=\"#99ff99\">{name}\n"
            "<td bgcolor=\"#99ff99\"><br></td>\n"
            f"<td bgcolor=\"#99ff99\"><font face=\"Verdana\"><font size=2>{system}</font></td>\n"
            f"<td bgcolor=\"#99ff99\" colspan=2><font face=\"Verdana\" size=1>{rate}<br>{modulation}<br></td>\n"
            f"<td bgcolor=\"#99ff99\"><font face=\"Verdana\" size=1><font color=\"darkgreen\">"
            f"{rng.randint(1, 999)}-{rng.randint(1, 65000)}</font><br><font color=\"blue\">7.9</font>&nbsp;<br></font></td>\n"
            "<td><font face=\"Verdana\" size=1>Sample<br>260301</font></td>\n")


def transponder_rows(rng, number, channels, sid, russian_share):
    frequency = rng.randint(10700, 12750)
    polarisation = rng.choice("HV")
    beam = rng.choice(BEAMS)
    # Most transponders open with a line of their own; on the rest the first channel stands in
    # the transponder's row.
    own_line = number % 4 != 2
    rows_spanned = channels + 1 if own_line else channels
    span = f" rowspan={rows_spanned}" if rows_spanned > 1 else ""
    head = (f"<tr>\n<td bgcolor=\"#fff380\"{span}><font size=2>&nbsp;</font></td>\n"
            f"<td{span} align=\"center\"><font face=\"Verdana\"><font size=2><b> {frequency}&nbsp;{polarisation}"
            f"</b><br><font size=1>tp {number}</font><br></font><font size=1>{beam}</font></td>\n")
    if own_line:
        rows = [head + "<td width=52 align=\"center\"><br></td>\n" + mux_cells(number, sid) + "</tr>\n"]
        logo = f"<td width=28 rowspan={channels} align=\"center\"><img src=\"/logo/{sid}.png\" alt=\"\" width=52 height=39></td>\n"
        for k in range(channels):
            rows.append("<tr>\n" + (logo if k == 0 else "") + channel_cells(rng, sid + k, russian_share) + "</tr>\n")
        return rows
    rows = [head + f"<td width=52 align=\"center\"><img src=\"/logo/{sid}.png\" alt=\"\" width=52 height=39></td>\n" +
            channel_cells(rng, sid, russian_share) + "</tr>\n"]
    for k in range(1, channels):
        logo = f"<td width=28 rowspan={channels - 1} align=\"center\"><br></td>\n" if k == 1 else ""
        rows.append("<tr>\n" + logo + channel_cells(rng, sid + k, russian_share) + "</tr>\n")
    return rows


def chart_page(rng, satellite, transponders, channels_of):
    """The chart of one satellite of SATELLITES in this layout, as text to be written in
    ISO-8859-1; channels_of(rng, number) gives the channel count of transponder number."""
    position, name, shown, _, _, russian_share, providers = satellite
    title = html.escape(name.replace("°", "&deg;"), quote=False).replace("&amp;deg;", "&deg;")
    out = ["<html>\n<head>\n<meta http-equiv=\"Content-Type\" content=\"text/html; charset=iso-8859-1\">\n"
           f"<title>{title} - Sample charts</title>\n</head>\n<body bgcolor=\"white\">\n"
           # The real site's misnested type: a <font> closed inside the <b> it holds, a stray </a>.
           f"<table border=0><tr><td><font face=\"Arial\"><font size=4><b>{title} </font><font size=2>"
           "charts</a></b></font></td></tr></table>\n<p>\n"]
    sid = 1
    per_block = 12
    for block in range(0, transponders, per_block):
        out.append("<br>\n<table width=720 border cellspacing=0 cellpadding=0>\n"
                   f"<tr>\n<td class=\"chart-title\" colspan=10 align=\"center\"><font face=\"Arial\" size=2>"
                   f"{title} &#169; Sample charts, block {block // per_block + 1}</td>\n</tr>\n"
                   "<tr>\n<td width=5></td>\n<td width=70 align=\"center\">Frequency<br>Beam</td>\n"
                   "<td align=\"center\"><br></td>\n<td width=220>Channel Name</td>\n<td width=15><br></td>\n"
                   "<td width=80>System<br>Encryption</td>\n<td width=100 colspan=2>SID-VPID</td>\n"
                   "<td width=75>APID Lang.</td>\n<td width=80>Source<br>Updated</td>\n</tr>\n")
        for number in range(block + 1, min(block + per_block, transponders) + 1):
            if number % 7 == 3:
                out.append("<tr height=30><td colspan=720 align=\"center\"><img src=\"/banner.gif\" alt=\"\">"
                           "</td></tr>\n")
            channels = channels_of(rng, number)
            out.extend(transponder_rows(rng, number, channels, sid, russian_share))
            sid += channels
        out.append("</table>\n")
    # Text in a row of no cell, which a browser moves in front of its table.
    out.append("<table>\n<tr><font face=\"Arial\" size=2>\nSample chart site.<br>\nMade-up data.</font>\n</font></tr>\n"
               "</table>\n<p>Sample chart site. Made-up data.</p>\n</body>\n</html>\n")
    return "".join(out)
