<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_Hans">
<context>
    <name></name>
    <message id="Status_Working">
        <source>Working…</source>
        <translation>处理中…</translation>
    </message>
</context>
</TS>
