<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ko">
<context>
    <name></name>
    <message id="Balance_Low">
        <source>Low balance</source>
        <translation>잔액 부족</translation>
    </message>
    <message id="Balance_Zero">
        <source>No balance left</source>
        <translation>잔액 없음</translation>
    </message>
    <message id="Cancel">
        <source>Cancel</source>
        <translation>취소</translation>
    </message>
    <message id="Copied">
        <source>Copied</source>
        <translation>복사됨</translation>
    </message>
    <message id="OK">
        <source>OK</source>
        <translation>확인</translation>
    </message>
    <message id="Retry">
        <source>Try again</source>
        <translation>다시 시도</translation>
    </message>
    <message id="Status_Working">
        <source>Working…</source>
        <translation>작업 중…</translation>
    </message>
    <message id="Copy">
        <source>Copy</source>
        <translation>복사</translation>
    </message>
</context>
</TS>
