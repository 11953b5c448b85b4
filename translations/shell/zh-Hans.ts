<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_Hans">
<context>
    <name></name>
    <message id="Copied">
        <source>Copied</source>
        <translation>已复制</translation>
    </message>
</context>
</TS>
