<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ko">
<context>
    <name></name>
    <message id="Status_Working">
        <source>Working…</source>
        <translation>작업 중…</translation>
    </message>
</context>
</TS>
