#!/usr/bin/env python3
"""Writes the 384 interpretation texts of signs, houses and points into Data/.

The facts come from the program's own dignity tables (core/DignityTables.cpp: domiciles,
exaltations, trigon lords, the Egyptian bounds; core/PXChartPoint.cpp: the Chaldean order of the
decans); the one hand-written table below holds the places' names and topics and the points'
significations. Run it again after a table changes:

    /usr/bin/python3 resources/texts/make_texts.py
"""
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))

SIGNS = ["Aries", "Taurus", "Gemini", "Cancer", "Leo", "Virgo", "Libra", "Scorpio", "Sagittarius",
         "Capricorn", "Aquarius", "Pisces"]
PLANETS = ["Sun", "Moon", "Mercury", "Venus", "Mars", "Jupiter", "Saturn"]
ORDINALS = ["First", "Second", "Third", "Fourth", "Fifth", "Sixth", "Seventh", "Eighth", "Ninth",
            "Tenth", "Eleventh", "Twelfth"]


# --- the program's tables --------------------------------------------------------------------

def read_tables():
    src = open(os.path.join(ROOT, "core", "DignityTables.cpp"), encoding="utf-8").read()
    short = dict(re.findall(r"\*(\w\w) = (\w+)", src.split("}  // namespace", 1)[0]))

    def name(token):
        token = token.strip()
        return None if token == '"-"' else short.get(token, token.strip('"'))

    def row(table):
        body = re.search(table + r"\[12\] = \{(.*?)\};", src, re.S).group(1)
        return [name(t) for t in body.split(",")]

    domicile = row("DomicileTable")
    exaltation = row("ExaltationTable")
    trigon = re.search(r"DorotheanTrigonTable\[4\]\[2\] = \{(.*?)\};", src, re.S).group(1)
    trigon = [[name(a), name(b)] for a, b in re.findall(r"\{(\w+), (\w+)\}", trigon)]
    egypt = re.search(r"EgyptianBoundTable\[12\]\[5\] = \{(.*?)\n\};", src, re.S).group(1)
    bounds = []
    for line in egypt.strip().splitlines():
        bounds.append([(int(d), name(l)) for d, l in re.findall(r"\{(\d+), (\w+)\}", line)])
    point = open(os.path.join(ROOT, "core", "PXChartPoint.cpp"), encoding="utf-8").read()
    chaldean = re.findall(r'"(\w+)"', re.search(r"ChaldeanFromMars\[7\] = \{(.*?)\};", point).group(1))
    assert len(domicile) == 12 and len(exaltation) == 12 and len(trigon) == 4 and len(bounds) == 12
    assert len(chaldean) == 7
    return domicile, exaltation, trigon, bounds, chaldean


# --- the hand-written table: what the tradition says of places and points --------------------

# The exaltation's own degree, common to the Hellenistic sources.
EXALTATION_DEGREE = {"Sun": 19, "Moon": 3, "Mercury": 15, "Venus": 27, "Mars": 28, "Jupiter": 15,
                     "Saturn": 21}
# The third lord of each trigon in the Dorothean scheme, who shares the rule with the other two.
PARTICIPATING = ["Saturn", "Mars", "Jupiter", "Moon"]
ELEMENTS = ["fire", "earth", "air", "water"]
QUADRUPLICITY = ["movable (cardinal): a sign in which a season begins, quick to start and to change",
                 "fixed (solid): a sign in the middle of a season, steady and slow to change",
                 "double-bodied (mutable): a sign at the end of a season, passing from one state to the next"]

# name, other names, topics, the planet that rejoices there
PLACES = [
    ("the Hour-Marker", "the Ascendant, the helm of the nativity",
     "life itself, the body and its vitality, character, and the start of every undertaking", "Mercury"),
    ("the Gate of Hades", "the place of livelihood",
     "livelihood, possessions, money and the means of support", None),
    ("the Goddess", "the place of brothers",
     "brothers and sisters, kin, short journeys, friends, and religious rites", "Moon"),
    ("the Subterranean Pivot", "the lower midheaven, the foundations",
     "parents (the father above all), home, land and buildings, inheritance, hidden things, and the end of matters",
     None),
    ("Good Fortune", "the place of children",
     "children, pleasures, friendship and gifts, and good luck", "Venus"),
    ("Bad Fortune", "the place of injuries",
     "illness and injuries, slaves and servants, domestic animals, enemies, and toil", "Mars"),
    ("the Setting Place", "the Descendant",
     "marriage and partnership, the spouse, open opponents, and old age", None),
    ("the Idle Place", "the place of death",
     "death and its manner, inheritance from the dead, fear, and loss", None),
    ("the God", "the place of foreign lands",
     "travel abroad, foreigners, religion, philosophy, divination and dreams", "Sun"),
    ("the Midheaven", "the culminating pivot",
     "action and profession, rank and reputation, the mother in some authors, and accomplishments", None),
    ("the Good Spirit", "the place of friends",
     "friends and benefactors, hopes, gains, and the help of the powerful", "Jupiter"),
    ("the Bad Spirit", "the place of enemies",
     "enemies, afflictions, captivity, secret misfortunes, and slaves", "Saturn"),
]
# Angular places work most strongly, succedent ones come next, cadent ones decline from the angles.
PLACE_KIND = ["angular", "succedent", "cadent"]
# The good places look at the Hour-Marker and bring their topics to effect; the sixth, eighth and
# twelfth are in aversion to it and counted bad.
GOOD = [True, True, True, True, True, False, True, False, True, True, True, False]
GOOD_NOTE = {1: "It is the strongest place of the chart and the most profitable.",
             2: "It is a busy, profitable place, though it does not see the Hour-Marker by a figure.",
             3: "It is cadent, yet a good place: the Moon rejoices there.",
             6: "It is a bad place, turned away from the Hour-Marker.",
             8: "It is a bad place, turned away from the Hour-Marker, and idle.",
             12: "It is a bad place, turned away from the Hour-Marker."}

POINTS = [
    ("Sun", "the Sun", "The Sun is the light of the day sect. It signifies the father, the king and those who "
     "rule, honour, rank and reputation, the mind and the will, and the right eye of a man."),
    ("Moon", "the Moon", "The Moon is the light of the night sect. It signifies the body, the mother, the wife, "
     "fortune, the daily affairs of life and its changes, and the left eye."),
    ("Mercury", "Mercury", "Mercury belongs to the sect in which it rises: to the day when it rises before the "
     "Sun, to the night when after. It signifies speech, reason and learning, writing, numbers and trade, "
     "younger siblings and servants, and it takes on the nature of the planets it is with."),
    ("Venus", "Venus", "Venus is the lesser benefic, of the night sect. It signifies love, desire and "
     "marriage, women and the mother, pleasure, ornaments, music and the arts."),
    ("Mars", "Mars", "Mars is the malefic of the night sect. It signifies courage, strife and war, fire and "
     "iron, surgery and danger, brothers, and sudden action."),
    ("Jupiter", "Jupiter", "Jupiter is the greater benefic, of the day sect. It signifies children, friends "
     "and honours, wealth, justice, law and good hopes."),
    ("Saturn", "Saturn", "Saturn is the malefic of the day sect. It signifies age and the elders, the father "
     "by night, slowness, restraint and delay, land and inheritance, burdens and sorrow."),
    ("Uranus", "Uranus", None),
    ("Neptune", "Neptune", None),
    ("Pluto", "Pluto", None),
    ("Fortune", "the Lot of Fortune", "The Lot of Fortune is the Moon's lot. It signifies the body and its "
     "health, livelihood and possessions, and the circumstances that befall the native."),
    ("Spirit", "the Lot of Spirit", "The Lot of Spirit is the Sun's lot. It signifies the soul and the mind, "
     "the native's actions, profession and intentions."),
    ("Exalt", "the Lot of Exaltation", "The Lot of Exaltation signifies rank and elevation, the honours the "
     "native rises to, and how they are reached."),
    ("Basis", "the Lot of Basis", "The Lot of Basis lies between the Lots of Fortune and of Spirit. It "
     "signifies the foundation of the nativity, the firmness of life and what it rests on."),
    ("NorthNode", "the North Node", "The North Node is the Moon's ascending node, a point of eclipses that "
     "the later tradition takes for increase and gain."),
]
OUTER = {"Uranus", "Neptune", "Pluto"}
LOTS = {"Fortune", "Spirit", "Exalt", "Basis"}


# --- composing -----------------------------------------------------------------------------

def the(planet):
    """A planet's name within a sentence: the two lights take the article."""
    return "the " + planet if planet in ("Sun", "Moon") else planet


def cap(text):
    return text[0].upper() + text[1:]

def join(items):
    items = list(items)
    if len(items) <= 1:
        return "".join(items)
    return ", ".join(items[:-1]) + " and " + items[-1]


class Facts:
    def __init__(self, tables):
        self.domicile, self.exaltation, self.trigon, self.bounds, self.chaldean = tables

    def opposite(self, s):
        return (s + 6) % 12

    def detriment(self, s):
        return self.domicile[self.opposite(s)]

    def fall(self, s):
        return self.exaltation[self.opposite(s)]

    def decans(self, s):
        return [self.chaldean[(3 * s + k) % 7] for k in range(3)]

    def bound_spans(self, s):
        row = self.bounds[s]
        ends = [d for d, _ in row[1:]] + [30]
        return [(start, end, lord) for (start, lord), end in zip(row, ends)]

    def sign_lines(self, s, told=frozenset()):
        """The sign's facts, less those in told: what a point's own paragraph has already said
        ("domicile", "detriment", "exaltation", "fall", "trigon by day" and the other roles,
        "bounds", "decan")."""
        sign = SIGNS[s]
        t = s % 4
        day, night = self.trigon[t]
        members = [SIGNS[k] for k in range(t, 12, 4)]
        gender = "masculine and diurnal" if s % 2 == 0 else "feminine and nocturnal"
        roles = [("trigon by day", f"{the(day)} by day"), ("trigon by night", f"{the(night)} by night"),
                 ("trigon participating", f"{the(PARTICIPATING[t])} as the participating lord")]
        others = [text for key, text in roles if key not in told]
        if len(others) == 3:
            lords = f" Its trigon lords are {others[0]} and {others[1]}, with {others[2]}."
        elif "trigon participating" not in told:
            lords = f" Its other trigon lords are {others[0]}, with {others[1]}."
        else:
            lords = f" Its other trigon lords are {join(others)}."
        dom, det = self.domicile[s], self.detriment(s)
        if "domicile" in told:
            ruler = f"{cap(the(det))} is in its detriment in {sign}."
        elif "detriment" in told:
            ruler = f"{sign} is the domicile of {the(dom)}."
        else:
            ruler = f"{sign} is the domicile of {the(dom)}, and {the(det)} is in its detriment here."
        lines = [
            f"{sign} is a sign of {ELEMENTS[t]}, of the trigon of {join(members)}." + lords,
            f"{sign} is {QUADRUPLICITY[s % 3]}.",
            f"{sign} is {gender}.",
            ruler,
        ]
        ex, fa = self.exaltation[s], self.fall(s)
        if not ex:
            lines.append(f"No planet has its exaltation in {sign}.")
        elif "exaltation" not in told:
            lines.append(f"{cap(the(ex))} is exalted in {sign}, most of all at {EXALTATION_DEGREE[ex]} degrees.")
        if not fa:
            lines.append(f"No planet has its fall in {sign}.")
        elif "fall" not in told:
            lines.append(f"{cap(the(fa))} is in its fall in {sign}.")
        spans = [(f"{the(d)} ({10 * k} to {10 * k + 10} degrees)", d) for k, d in enumerate(self.decans(s))]
        if "decan" in told:
            rest = [text for text, lord in spans if lord != told["decan"]]
            lines.append(f"The other decans of {sign} are ruled by {join(rest)}.")
        else:
            lines.append(f"The decans of {sign} are ruled by {join(text for text, _ in spans)}.")
        bounds = [(f"{the(lord)} from {a} to {b} degrees", lord) for a, b, lord in self.bound_spans(s)]
        if "bounds" in told:
            rest = [text for text, lord in bounds if lord != told["bounds"]]
            lines.append(f"The other Egyptian bounds of {sign}: {join(rest)}.")
        else:
            lines.append(f"The Egyptian bounds of {sign}: {join(text for text, _ in bounds)}.")
        return lines

    def place_lines(self, h, told=frozenset()):
        """The place's facts; "joy" in told leaves out its planet's joy, said already."""
        name, other, topics, joy = PLACES[h]
        lines = [f"The {ORDINALS[h].lower()} place is called {name}, also {other}.",
                 f"Its topics are {topics}.",
                 f"It is {PLACE_KIND[h % 3]}: "
                 + ["one of the four pivots, where the planets work most strongly.",
                    "it follows a pivot and rises toward it.",
                    "it declines from a pivot, and its planets work weakly."][h % 3]]
        lines.append(GOOD_NOTE.get(h + 1, "It is a good place, which looks at the Hour-Marker."))
        if not joy:
            lines.append("No planet has its joy in this place.")
        elif "joy" not in told:
            lines.append(f"{cap(the(joy))} has its joy in the {ORDINALS[h].lower()} place.")
        return lines

    def condition_in_sign(self, planet, s):
        """The planet's own standing in the sign, and the facts of the sign it has told."""
        sign = SIGNS[s]
        name = cap(the(planet))
        out, told = [], {}
        if self.domicile[s] == planet:
            out.append(f"{name} has its domicile in {sign}: it is at home and rules its own sign.")
            told["domicile"] = planet
        if self.exaltation[s] == planet:
            out.append(f"{name} is exalted in {sign}, most of all at {EXALTATION_DEGREE[planet]} degrees.")
            told["exaltation"] = planet
        if self.detriment(s) == planet:
            out.append(f"{name} is in its detriment in {sign}, the sign opposite its own domicile.")
            told["detriment"] = planet
        if self.fall(s) == planet:
            out.append(f"{name} is in its fall in {sign}.")
            told["fall"] = planet
        t = s % 4
        day, night = self.trigon[t]
        roles = []
        for role, lord, key in (("by day", day, "trigon by day"), ("by night", night, "trigon by night"),
                                ("as participating lord", PARTICIPATING[t], "trigon participating")):
            if planet == lord:
                roles.append(role)
                told[key] = planet
        if roles:
            out.append(f"{name} is a lord of the trigon of {sign} ({join(roles)}).")
        if not out:
            out.append(f"{name} has no rulership of its own in {sign}: it is a guest of "
                       f"{the(self.domicile[s])}, the lord of the sign.")
            told["domicile"] = self.domicile[s]
        own = [f"{a} to {b} degrees" for a, b, lord in self.bound_spans(s) if lord == planet]
        if own:
            out.append(f"Its own Egyptian bounds in {sign} run from {join(own)}.")
            told["bounds"] = planet
        decans = [f"{10 * k} to {10 * k + 10} degrees" for k, lord in enumerate(self.decans(s)) if lord == planet]
        if decans:
            out.append(f"It rules the decan of {join(decans)}.")
            told["decan"] = planet
        return out, told


def write(folder, name, title, paragraphs):
    path = os.path.join(folder, name + ".txt")
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write(title + "\n\n" + "\n\n".join(paragraphs) + "\n")


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(HERE, "Data")
    os.makedirs(folder, exist_ok=True)
    facts = Facts(read_tables())
    count = 0
    for s, sign in enumerate(SIGNS):
        write(folder, sign, sign, facts.sign_lines(s))
        count += 1
    for h in range(12):
        write(folder, f"House{h + 1}", f"The {ORDINALS[h]} House", facts.place_lines(h))
        count += 1
    for key, title, meaning in POINTS:
        subject = title[0].upper() + title[1:]
        for s, sign in enumerate(SIGNS):
            paras = []
            told = {}  # the sign's facts this text has told
            if key in OUTER:
                paras.append(f"The Hellenistic tradition has no doctrine of {title}: the planet was unknown to "
                             f"the ancient astrologers. What the tradition says of {sign} follows.")
            else:
                paras.append(meaning)
                if key in PLANETS:
                    condition, told = facts.condition_in_sign(key, s)
                    paras += condition
                elif key in LOTS:
                    paras.append(f"In {sign} the lot is ruled by {the(facts.domicile[s])}, the domicile lord, whose "
                                 f"condition shows how the lot's matters turn out.")
                    told["domicile"] = facts.domicile[s]
                else:
                    paras.append(f"In {sign} the node is under {the(facts.domicile[s])}, the domicile lord of the sign.")
                    told["domicile"] = facts.domicile[s]
                    if sign == "Gemini":
                        paras.append("Some of the later authors give the North Node its exaltation in Gemini.")
            paras += facts.sign_lines(s, told)
            write(folder, f"{key}S{s + 1}", f"{subject} in {sign}", paras)
            count += 1
        for h in range(12):
            paras = []
            told = set()
            place = f"the {ORDINALS[h].lower()} place"
            if key in OUTER:
                paras.append(f"The Hellenistic tradition has no doctrine of {title}: the planet was unknown to "
                             f"the ancient astrologers. What the tradition says of {place} follows.")
            else:
                paras.append(meaning)
                joy = PLACES[h][3]
                if key in PLANETS and joy == key:
                    paras.append(f"{subject} rejoices in {place}: here it has its joy and does its best work.")
                    told = {"joy"}
                paras.append(f"In {place} these significations are turned toward the place's own topics.")
            paras += facts.place_lines(h, told)
            write(folder, f"{key}H{h + 1}", f"{subject} in the {ORDINALS[h]} House", paras)
            count += 1
    assert count == 384, count
    print(f"{count} texts in {folder}")


if __name__ == "__main__":
    main()
