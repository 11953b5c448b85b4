<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ko">
<context>
    <name></name>
    <message id="Copied">
        <source>Copied</source>
        <translation>복사됨</translation>
    </message>
</context>
</TS>
