#!/usr/bin/env python3
"""Compiles a Qt translation file (.ts) into a C++ table of (context, source, translation),
sorted for a binary search: the program's one source of translated texts for every window."""
import sys
import xml.etree.ElementTree as ET


def literal(text):
    out = ['"']
    for byte in text.encode('utf-8'):
        c = chr(byte)
        if c == '"' or c == '\\':
            out.append('\\' + c)
        elif c == '\n':
            out.append('\\n')
        elif c == '\t':
            out.append('\\t')
        elif 32 <= byte < 127 and c != '?':
            out.append(c)
        else:  # octal escapes take at most three digits: never run into what follows
            out.append('\\%03o' % byte)
    out.append('"')
    return ''.join(out)


def main():
    ts, language, output = sys.argv[1:4]
    entries = {}
    for context in ET.parse(ts).getroot().iter('context'):
        name = context.findtext('name') or ''
        for message in context.iter('message'):
            source = message.findtext('source')
            translation = message.find('translation')
            if source is None or translation is None:
                continue
            if translation.get('type') in ('unfinished', 'vanished', 'obsolete'):
                continue
            text = translation.text or ''
            if not text:
                continue
            # A disambiguated text keeps its comment; Tr without one finds the plain entry first.
            comment = message.findtext('comment') or ''
            entries.setdefault((name.encode('utf-8'), source.encode('utf-8'),
                                comment.encode('utf-8')), (name, source, text, comment))
    rows = [entries[key] for key in sorted(entries)]
    with open(output, 'w', encoding='utf-8') as f:
        f.write('// Made from %s by ts_to_table.py: do not edit.\n' % ts.rsplit('/', 1)[-1])
        f.write('#include "session/TextTable.h"\n\nnamespace sweepora {\nnamespace {\n')
        f.write('const TextEntry Entries[] = {\n')
        for name, source, text, comment in rows:
            f.write('    {%s, %s,\n     %s, %s},\n' % (literal(name), literal(source), literal(text),
                                                    literal(comment)))
        f.write('};\n}\n\nextern const TextTable TextTable_%s;\n' % language)
        f.write('const TextTable TextTable_%s = {"%s", Entries, sizeof Entries / sizeof *Entries};\n'
                % (language, language))
        f.write('\n} // namespace sweepora\n')


if __name__ == '__main__':
    main()
