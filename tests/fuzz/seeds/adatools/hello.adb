procedure p is
begin
if A then
null; -- comment
end if;
S := "str""ing" & 'c';
end p;
